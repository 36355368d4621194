#pragma once

#include <cstddef>

// The two ways a save writes a file, in plain system calls on handles opened and checked
// beforehand (POSIX): nothing is looked up again by its path, and there is no lock, no memory to
// allocate and no toolkit object, so that the save kept for a dying display takes the same
// steps as the save at the end, from whatever thread the end comes.

// The step that failed, with the system's error code.
struct WriteFailure {
    enum class Step {
        None,
        Stands, // what stands at the name is not the file to replace (EISDIR: a folder)
        Create, // the new file could not be made, or given the old one's permissions
        Write,
        Sync, // the disk did not keep what was written
        Close,
        Rename, // the new file could not be renamed over the old one
        Cut,    // the file written over in place could not be cut to its new length
    };
    Step step = Step::None;
    int code = 0;

    explicit operator bool() const { return step != Step::None; }
};

// Writes `content` into the new file `temporary` in `folder` and renames it over `name` there
// once it is whole and on the disk. The new file gets the permissions of `oldFile` (-1: none;
// it then keeps those the umask leaves). Only a regular file, or nothing, is replaced; a failure
// at any step leaves the old file as it was and nothing beside it.
WriteFailure replaceAt(int folder, const char *name, const char *temporary, int oldFile,
                       const char *content, std::size_t size);

// Writes `content` over the start of `file` and then cuts it to that length, but only while
// `file` still stands at `name` in `folder`. A write that fails leaves the old bytes, since the
// line is far shorter than the disk block the old line already holds, and a cut that fails
// leaves the new line first.
WriteFailure writeOverAt(int folder, const char *name, int file, const char *content,
                         std::size_t size);
