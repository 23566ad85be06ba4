#pragma once
// The pictures of the foundation (foundation.qrc) live in the static client library, whose
// resource object the linker would drop unless something registers it.

// Registers the foundation's pictures under ":/pic/..."; cheap after the first call.
void InitFoundationResources();
