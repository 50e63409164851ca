// The board view draws with fonts and the palette, which need a QGuiApplication; the
// tests run on the offscreen platform.

#include <QGuiApplication>

#include "qt_app_environment.h"

[[maybe_unused]] static const ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(
        new tirsu::test::QtAppEnvironment<QGuiApplication>("view_test"));
