// The Tools module: the services that the other modules and the host stand on.
#pragma once

#include "tesk/tools/calendar.h"
#include "tesk/tools/error_log.h"
#include "tesk/tools/escape.h"
#include "tesk/tools/globals.h"
#include "tesk/tools/identifier.h"
#include "tesk/tools/language.h"
#include "tesk/tools/memory.h"
#include "tesk/tools/symbols.h"
#include "tesk/tools/system_facts.h"
#include "tesk/tools/system_registry.h"
#include "tesk/tools/text.h"
#include "tesk/tools/text_encoding.h"
#include "tesk/tools/text_files.h"
#include "tesk/tools/text_parsing.h"
