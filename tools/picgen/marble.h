#pragma once

#include <QImage>

namespace tirsu::picgen {

// The marbled board texture, 255 x 255, seamless in both directions.
QImage DrawMarble();

}  // namespace tirsu::picgen
