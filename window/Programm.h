#pragma once

namespace uxa {

struct Edition;

// Program start, the same for every edition: the application, the main window and its event loop.
// A picture that cannot be read is reported before the window would show, and the program then
// ends with exit status 1.
int StarteProgramm(int argc, char** argv, const Edition& edition);

} // namespace uxa
