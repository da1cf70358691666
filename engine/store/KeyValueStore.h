#pragma once
// The persistent save store: text keys to 32-bit signed integers, on SQLite.
// Every Set is on disk (WAL, synchronous=NORMAL) when it returns, so a crash of
// the process loses nothing that was written. Reads are served from memory.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the store file. A file that cannot be opened or fails
    // its integrity check is renamed aside (never deleted), logged, and a fresh
    // store is started in its place. Returns false only when no store at all can
    // be opened; the store then works from memory and logs every lost write.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }
    // Where a bad file was moved to by the last Open, or empty.
    const std::string& QuarantinedPath() const { return quarantined_; }

    int32_t Get(const std::string& key, int32_t defaultValue = 0) const;
    bool Has(const std::string& key) const;
    void Set(const std::string& key, int32_t value);
    void DeleteAll();

private:
    // How far an attempt to open a file got.
    enum class OpenResult {
        Ok,
        Damaged,      // the file is not a usable save: set it aside
        Unavailable,  // the file may be fine but cannot be used now: leave it be
    };
    OpenResult OpenFile(const std::string& path, std::string& error);
    OpenResult CheckFile(bool& hasTable, std::string& error);
    OpenResult LoadAll(std::string& error);
    OpenResult PrepareForWrites(bool hasTable, std::string& error);
    bool Quarantine(std::string& movedTo, std::string& error);
    void CloseDb(bool checkpoint);
    void NoteUnsaved(const std::string& key, int32_t value, const char* why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    std::string quarantined_;
    std::unordered_map<std::string, int32_t> cache_;
    // Keys whose latest value is only in memory (its write failed). Each is
    // logged once, and a repeated Set of the same value is retried, not skipped.
    std::unordered_set<std::string> unsaved_;
};

// The store of the running game (opened by the app at start-up).
KeyValueStore& SaveStore();

}  // namespace engine
