#pragma once

// Whether a drawer variance is large enough to need a reason and a note, and whether the
// ones given are enough. A variance within the threshold needs neither, so both pass.
struct NoteCheck {
  bool required = false;
  bool reasonOk = true;
  bool noteOk = true;
};
