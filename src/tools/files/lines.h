#pragma once

namespace tesk {

/// Whether the file has a byte for which `YkFileRead` refuses it. One that cannot be read has none.
bool holdsBinaryData(const char* path);

} // namespace tesk
