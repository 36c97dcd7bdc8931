// Several record files may have one host file open at once (found taglines
// exported into the database being read, say). Each keeps its own read
// cache, so a write through one of them makes the caches of the others stale.
// Only the record file layer uses this.
#pragma once

namespace platform {

// owner has fd open; fd identifies the host file.
void RegisterRecordFile(const void* owner, int fd);
void UnregisterRecordFile(const void* owner);
// Marks every other owner of the writer's host file stale.
void NoteRecordWrite(const void* writer);
// True once after another owner wrote to the file.
bool TakeRecordCacheStale(const void* owner);

}  // namespace platform
