#pragma once

#include "answer.h"
#include "document_store.h"
#include "list_step.h"
#include "route_call.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

class AreaRegistry;
class RecordSchema;
class ShopBarcodes;

// A stock collection whose items are known by the id their client gave them: the
// creation that keeps that id, the reading, the merging change and the deletion of one
// item, each in the caller's shop. Rows carry "created_at" from the server's own time
// and "updated_at" from its last change.
class ClientItemCollection {
public:
    using Json = nlohmann::ordered_json;

    // How the reading of one item answers: the row itself, or {"success", "data": row}.
    enum class ReadShape { Bare, InData };

    // `noun` names an item in refusals ("contact lens"); `schema` checks what is written.
    ClientItemCollection(DocumentStore& documents, const ShopBarcodes& barcodes, std::string path, std::string noun,
        const RecordSchema& schema, ReadShape readShape = ReadShape::Bare);

    // POST on the path, and GET, PUT and DELETE of "/:id", for every signed-in role; the
    // collection must outlive the registry's routes.
    void addRoutes(AreaRegistry& registry) const;

    [[nodiscard]] DocumentStore::Scope scopeOf(const RouteCall& call) const;
    // A stored document as the clients read it.
    [[nodiscard]] static Json row(const Json& document);
    // The list of the collection's rows, searched and sorted by `fields` and by the
    // members the rows add ("created_at", "updated_at").
    [[nodiscard]] ListStep listStep(ListStep::Fields fields) const;

    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer read(const RouteCall& call) const;
    [[nodiscard]] Answer change(const RouteCall& call) const;
    [[nodiscard]] Answer remove(const RouteCall& call) const;
    // `changes` merged into the item of the call's ":id"; nothing when there is none.
    [[nodiscard]] std::optional<Json> merged(const RouteCall& call, const Json& changes) const;

    // The 404 of the call's ":id".
    [[nodiscard]] Answer notFound(const RouteCall& call) const;

private:
    [[nodiscard]] std::optional<std::string> storedId(const RouteCall& call, const std::string& id) const;

    DocumentStore& documents_;
    const ShopBarcodes& barcodes_;
    std::string path_;
    std::string noun_;
    const RecordSchema& schema_;
    ReadShape readShape_;
};

} // namespace shop_backend
