#pragma once
// Process settings both programs make before the first thread starts, for
// the sounds and videos a show plays.

namespace kit {

/// Chooses the GStreamer media backend (unless QT_MEDIA_BACKEND says
/// otherwise) and keeps the C library from parking freed memory in one heap
/// per media thread (unless MALLOC_ARENA_MAX says otherwise) or freed pictures
/// in the heap (unless MALLOC_MMAP_THRESHOLD_ does). Call first in main.
void PrepareMediaProcess();

} // namespace kit
