// The start-up needs an application object only for its name and its folder.

#include <QCoreApplication>

#include "qt_app_environment.h"

[[maybe_unused]] static const ::testing::Environment* const kCoreEnvironment =
    ::testing::AddGlobalTestEnvironment(
        new tirsu::test::QtAppEnvironment<QCoreApplication>("shell_start_test"));
