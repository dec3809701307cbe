#pragma once

#include <QString>

// How one sign-up ended: the reason and the identity provider's own words, never a
// sentence of ours. The sign-up screen puts it into words.
struct SignUpOutcome {
  enum class Reason {
    Created,              // account, profile document and verification e-mail all done
    AccountRefused,       // the identity provider did not create the account
    ProfileNotWritten,    // the account exists, but its users document could not be written
    VerificationNotSent,  // account and profile exist; the verification e-mail could not be sent
  };

  Reason reason = Reason::Created;
  // The failure's own message; empty when it gave none.
  QString failure;
};
