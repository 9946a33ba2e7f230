#pragma once

namespace tesk {

/// The exit hook: writes the report and tears the tracer down, when `YkMemTracerCreate` has armed it.
void YkMemLeakAtExit();

} // namespace tesk
