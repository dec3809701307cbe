#pragma once

// Resource ids shared by runner.rc and the code that loads them.
#define IDI_APP_ICON 101
