#pragma once

#include "answer.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace shop_backend {

class Database;

// Remembers writes by shop and Idempotency-Key so that a repeated write is answered
// with the first answer instead of being done again.
//
// A key is bound to the request it first came with: the caller, the method, the path
// and a digest of the body (of its JSON with the blanks left out, when it is JSON). The
// same key on any other request is refused, never answered with another request's answer.
// The digest is keyed with a secret of the database, made at its first start: a body's
// PIN or password cannot be found again by trying digests of likely ones.
//
// A key is claimed when its first request starts and settled when that request ends.
// Only an answer that settles the write is kept: any answer but a transient one
// (Answer::isTransient). Those release the key, so the client's retry with the same key
// runs afresh, as it would against a real server that failed before finishing the work.
// The caller records the answer in the transaction of its write, so the kept answer and
// the write commit together, and releases the claim once that transaction has ended. A
// claim lives in memory until then: written to the database it cost every keyed write a
// commit of its own, and one that outlived its server belonged to a write that never
// committed. Held until the commit, the claim answers for the key while its row is not
// yet committed; so claim() reads committed rows only, without waiting for the write
// then running (Database::lockCommitted).
class IdempotencyStore {
public:
    // One request that carries a key.
    struct KeyUse {
        std::string tenantId;
        std::string key;
        std::string callerId;
        std::string method;
        std::string path;
        std::string body;
    };
    enum class Outcome {
        Claimed, // the caller runs the write and must settle() the key afterwards
        InProgress, // the same request with this key is still running
        Replay, // the write was done before; `answer` is its first answer
        OtherRequest, // the key came first with another request
    };
    struct Claim {
        Outcome outcome;
        Answer answer;
    };

    explicit IdempotencyStore(Database& database);

    [[nodiscard]] Claim claim(const KeyUse& use);
    // Keeps the answer of a claimed key, unless it is transient; inside the write's transaction.
    void record(const KeyUse& use, const Answer& answer);
    // Ends the claim, once the transaction that recorded its answer has ended.
    void release(const KeyUse& use);
    // Both, for an answer given without a write.
    void settle(const KeyUse& use, const Answer& answer);
    void clear();

private:
    // The request that holds an unsettled claim, by shop and key; the digest stands for its body.
    struct Holder {
        std::string callerId;
        std::string method;
        std::string path;
        std::string bodyDigest;
    };

    [[nodiscard]] std::string digestOf(const std::string& body) const;
    // Keys the plain digests that versions before the secret kept, where they stand.
    void keyDigestsOfEarlierVersions();

    // Taken after the database's locks, never before.
    std::mutex claimsMutex_;
    std::map<std::pair<std::string, std::string>, Holder> claims_;
    Database& database_;
    std::string secret_;
};

} // namespace shop_backend
