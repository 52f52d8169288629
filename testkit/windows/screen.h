#pragma once

// A display of the process's own, and a user in front of it. Windows are named by their captions,
// and all texts here are UTF-8.

#include <functional>
#include <string>
#include <vector>

#include "varnix/platform/resources.h"

namespace varnix::testkit::screen {

/// Starts a virtual X server, once, and makes it the display. It ends with the process, since the
/// toolkit cannot outlive its display. Call it on the main thread: the server ends with the thread
/// that starts it.
void Start();

/// Handles messages until all that has happened so far has been drawn.
void Settle();

bool IsShown(const std::string& window);

/// Runs `act` from within the message loop as soon as the window is on the screen. That is how to
/// reach a modal one. Several take their turns in order.
void WhenShown(std::string window, std::function<void()> act);

/// The visible labels of a window that are not empty.
std::vector<std::string> Labels(const std::string& window);

/// Real input, through the X server. It is handled when messages next are.
void Click(const std::string& window, const std::string& label);
void Type(const std::string& window, const std::string& text);
void Press(const std::string& window, const std::string& key);

/// How many pixels of an area of the window have this colour.
int CountPixels(const std::string& window, const platform::Rect& area, platform::Colour colour);

/// Saves the window as <name>.ppm in the folder that VARNIX_SCREENSHOTS names, if it names one.
void Photograph(const std::string& window, const std::string& name);

}  // namespace varnix::testkit::screen
