// The Math module. Stored models are regenerated with these routines, so their thresholds, pivot rules and
// orders of results are part of the interface. Sines, logarithms and the like come from the C runtime, so
// what is computed from them may differ in the last bit from one runtime to another.
#pragma once

#include "tesk/math/band_solvers.h"
#include "tesk/math/clique.h"
#include "tesk/math/comparisons.h"
#include "tesk/math/dense_solvers.h"
#include "tesk/math/equations.h"
#include "tesk/math/fitting.h"
#include "tesk/math/interpolation.h"
#include "tesk/math/linear_systems.h"
#include "tesk/math/matrices.h"
#include "tesk/math/module.h"
#include "tesk/math/numbers.h"
#include "tesk/math/optimiser.h"
#include "tesk/math/polynomials.h"
#include "tesk/math/predicates.h"
#include "tesk/math/quadrature.h"
#include "tesk/math/singular_values.h"
#include "tesk/math/sorting.h"
#include "tesk/math/transforms.h"
#include "tesk/math/trigonometry.h"
