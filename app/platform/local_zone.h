#pragma once

// The computer's time zone, read once per run. Without a TZ variable the C library looks
// at /etc/localtime again on every local-time conversion, which makes reading a few
// thousand dated records from an answer take longer than the answer's decoding.
class LocalZone {
 public:
  // Names the system zone file in TZ when TZ is unset; a TZ the user set is kept. A change
  // of the computer's zone is then seen at the next start. The host calls it first thing.
  static void readOncePerRun();
};
