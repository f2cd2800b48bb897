#pragma once
// Screenshots of the running scene from the desktop host.
//
// Script command:  <seconds> screenshot FILE
// Host option:     --screenshot FILE@SECONDS   (a screenshot command at that time)
// FILE is a path on the host machine (relative to the working directory), written as JPEG
// when it ends in ".jpg" / ".jpeg", else as PNG; missing directories are created. The picture
// is the frame size (--frame-size), the design area letterboxed as the device would show it.
// A command runs before the frame of its time is stepped, so it shows the scene as the
// previous frame left it. Drawing happens only here: the game runs the same without it.

#include <string>

#include "Host.h"

namespace host {

// Draws the running scene and writes it to `file`. False, with a log line, when there is no
// view or the file cannot be written.
bool saveScreenshot(const std::string& file);

// Registers the "screenshot FILE" script command with Host::registerCommand. Idempotent.
void registerScreenshotCommand();

// Parses the value of --screenshot ("FILE@SECONDS", the last '@' separates) into the script
// command it stands for. False with a one-line message in `error` when malformed.
bool parseScreenshotOption(const std::string& value, ScriptCommand& out, std::string& error);

}  // namespace host
