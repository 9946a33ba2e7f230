// The expression language, which docs/expressions.md describes for those who type it.
//
// Start the Tools module first: failures are reported with its alerts and messages. Nothing here keeps
// state between calls, so any thread may call, and so may a callback.
#pragma once

#include "tesk/expressions/evaluation.h"
#include "tesk/expressions/parser.h"
#include "tesk/expressions/tree.h"
#include "tesk/expressions/typed_evaluation.h"
