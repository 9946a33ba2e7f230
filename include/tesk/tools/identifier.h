// Identifiers.
#pragma once

#include "tesk/export.h"

#include <cstdint>

struct YsId {
    std::int32_t part[3];
};
