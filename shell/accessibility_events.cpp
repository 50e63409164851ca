/*
 * Routes each accessibility event to one receiver: the recorder when one is set, otherwise Qt's
 * bridge while it is active.
 */
#include "shell/accessibility_events.h"

#include <QAccessible>

#include <utility>

namespace tirsu {
namespace {

// Built on first use, so it is ready however early a caller asks.
std::function<void(QAccessibleEvent&)>& Recorder() {
  static std::function<void(QAccessibleEvent&)> recorder;
  return recorder;
}

}  // namespace

bool IsAccessibilityListening() { return Recorder() || QAccessible::isActive(); }

void ReportAccessibility(QAccessibleEvent& event) {
  if (Recorder()) {
    Recorder()(event);
    return;
  }
  if (QAccessible::isActive()) QAccessible::updateAccessibility(&event);
}

void SetAccessibilityRecorder(std::function<void(QAccessibleEvent&)> recorder) {
  Recorder() = std::move(recorder);
}

}  // namespace tirsu
