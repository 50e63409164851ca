// The dialogs are widgets: they need a QApplication. The tests run on the offscreen
// platform.

#include <QApplication>

#include "qt_app_environment.h"

[[maybe_unused]] static const ::testing::Environment* const kWidgetsEnvironment =
    ::testing::AddGlobalTestEnvironment(
        new tirsu::test::QtAppEnvironment<QApplication>("shell_dialogs_test"));
