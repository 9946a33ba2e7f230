#pragma once

/// Forgets the registered addresses and numbers. The self-tests and the hooks stay.
void YkSymFree();
