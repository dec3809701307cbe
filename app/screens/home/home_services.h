#pragma once

class SessionState;

// What the home area's pages work with.
struct HomeServices {
  SessionState& session;
};
