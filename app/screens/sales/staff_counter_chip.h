#pragma once

#include <QFrame>

#include <optional>

class ApiService;
struct PosSession;

// The till's person and counter in a page header: an avatar of the actor's name, the
// caption "staff at the counter" and "name  ·  counter". It loads the till session
// whenever it is made and shows nothing until then, nor when there is no session or
// the actor has no name.
class StaffCounterChip final : public QFrame {
  Q_OBJECT

 public:
  explicit StaffCounterChip(ApiService& api, QWidget* parent = nullptr);

 private:
  void showSession(const std::optional<PosSession>& session);
};
