#pragma once

#include <QString>

namespace kuldar {

// The user's data is the user's alone: its folders are made owner-only (0700) and its files
// owner-only (0600) as they are created, so that no other account on the machine can read
// them for a moment in between. Folders and files made by an earlier version are tightened:
// tightening takes the group's and others' rights away and never gives the owner one, so that a
// folder the user made read-only stays so.
class PrivateFiles {
public:
    // Makes `folder` and any missing folder above it owner-only; `folder` itself is tightened when
    // it exists already. False when it cannot be made: a folder that is there (on a read-only
    // disk, say, where it cannot be tightened) is made.
    static bool makeFolder(const QString& folder);
    // Tightens `folder` and everything below it, without following symbolic links (what they
    // point at is not ours). What cannot be tightened is left as it is.
    static void tightenTree(const QString& folder);
    // Creates `path` as an empty owner-only file when it does not exist, else tightens it and the
    // write-ahead log and shared-memory files SQLite keeps beside a database (SQLite gives those
    // the database file's own mode). False when it can be neither created nor tightened.
    static bool makeFile(const QString& path);
};

}  // namespace kuldar
