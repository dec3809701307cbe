#pragma once

#include <utility>

#include <qcoro/qcorotask.h>

// The way a list's row and page actions ask before they write: a dialog answers (a yes,
// or a change, or nothing), then a request of the list's controller runs on that answer.
// Both run outside the list's page, and the answer reaches the controller only while it
// lives: a page replaced while the dialog or the request waits is never resumed into.
// `act` takes the controller and the answer and returns the controller's request.
template <class Answer, class Controller, class Act>
void stockListAfterAnswer(QCoro::Task<Answer>&& asking, Controller* controller, Act act) {
  QCoro::connect(std::move(asking), controller, [controller, act = std::move(act)](const Answer& answer) {
    if (answer) {
      QCoro::Task<> acting = act(*controller, answer);
    }
  });
}
