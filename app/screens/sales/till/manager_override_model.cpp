/*
 * Holds the decisions of a manager override as functions that share no state. approversFrom gives
 * the people to choose from, pinProblem judges the entry, requestBody packs what passed into JSON,
 * and answerOf turns the HTTP result into a grant or a message key. pinProblem belongs before
 * requestBody, which takes an approver id that must already be there and checks nothing itself.
 */
#include "screens/sales/till/manager_override_model.h"

#include "core/json_values.h"
#include "services/pos/pos_session.h"

namespace {

using Json = nlohmann::ordered_json;

// The owner role is enough by itself, so the policy is read for other roles only. A numeric flag
// is compared as a double: 1 and 1.0 pass, while 2 or the text "1" does not.
bool mayApprove(const Json& member) {
  if (json_values::textOrEmpty(json_values::member(member, "role")) == QLatin1String("owner")) {
    return true;
  }
  const Json& flag = json_values::member(json_values::member(member, "policy"), "is_approver");
  return flag.is_boolean() ? flag.get<bool>() : (flag.is_number() && flag.get<double>() == 1);
}

}  // namespace

QList<OverrideApprover> ManagerOverrideModel::approversFrom(const std::vector<Json>& staff,
                                                            const QString& requesterId) {
  QList<OverrideApprover> approvers;
  for (const Json& member : staff) {
    const QString staffId = json_values::textOrEmpty(json_values::member(member, "staff_id"));
    // The requester is skipped even as an owner, so nobody is offered their own approval; the list
    // can end up empty.
    if (!mayApprove(member) || staffId == requesterId) {
      continue;
    }
    approvers.append({staffId, json_values::textOrEmpty(json_values::member(member, "name")),
                      json_values::textOrEmpty(json_values::member(member, "role"))});
  }
  return approvers;
}

const char* ManagerOverrideModel::pinProblem(const std::optional<QString>& approverId, const QString& pin) {
  // Outer blanks don't count: " 123 " has three characters and is refused, "1234 " has four and
  // passes.
  if (!approverId || pin.trimmed().size() < kMinPinLength) {
    return "pos_override_enter_pin";
  }
  return nullptr;
}

ManagerOverrideModel::Json ManagerOverrideModel::requestBody(const PosSession& session, const QString& approverId,
                                                             const QString& pin, const OverrideRequest& request) {
  // The PIN is trimmed as in pinProblem, so the text sent is the text that was measured.
  return Json{{"user_id", session.userId.toStdString()},
              {"approver_id", approverId.toStdString()},
              {"pin", pin.trimmed().toStdString()},
              {"action", request.action.toStdString()},
              {"amount", request.amount},
              {"requested_by", session.actorId.toStdString()}};
}

OverrideAnswer ManagerOverrideModel::answerOf(const ApiResult& result) {
  if (result.ok()) {
    const Json& body = result.value().body;
    const Json& approvalId = json_values::member(body, "approval_id");
    // A success without an approval id is answered as a failure, because the guarded write has to
    // name that id.
    if (!body.is_object() || approvalId.is_null()) {
      return {.messageKey = "pos_err_generic"};
    }
    return {.granted = OverrideResult{.approved = true,
                                      .approvedBy = json_values::optionalText(json_values::member(body, "approved_by")),
                                      .approvedByName =
                                          json_values::optionalText(json_values::member(body, "approved_by_name")),
                                      .pending = false,
                                      .approvalId = json_values::textForm(approvalId)}};
  }
  // A failure that carries no HTTP status becomes 0 and so takes the default branch.
  switch (result.error().status.value_or(0)) {
    case 401:
      return {.messageKey = "pos_override_wrong_pin"};
    case 429:
      return {.messageKey = "pos_override_too_many"};
    default:
      return {.messageKey = "pos_override_needs_internet"};
  }
}
