#pragma once
// The window's reports to assistive technology go through here: to Qt's bridge (AT-SPI
// on Linux) while a screen reader or another client listens, or to a recorder that a
// test puts in its place. Nothing is reported, and no accessible object is made for a
// report, while neither listens.

#include <functional>

class QAccessibleEvent;

namespace tirsu {

// Whether a report would reach anyone.
bool IsAccessibilityListening();
// Reports `event` (see QAccessible::updateAccessibility).
void ReportAccessibility(QAccessibleEvent& event);

// Every report goes to `recorder` instead of the bridge, also while no client listens;
// an empty function ends that (tests).
void SetAccessibilityRecorder(std::function<void(QAccessibleEvent&)> recorder);

}  // namespace tirsu
