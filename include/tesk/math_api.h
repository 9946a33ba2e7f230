// The Math module. Stored models are regenerated with these routines, so their thresholds, pivot rules and
// orders of results are part of the interface.
#pragma once

#include "tesk/math/dense_solvers.h"
#include "tesk/math/matrices.h"
#include "tesk/math/module.h"
