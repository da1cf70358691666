#pragma once
// The persistent save store: text keys to 32-bit signed integers, on SQLite.
// Outside a transaction every Set is on disk (WAL, synchronous=NORMAL) when it
// returns. Inside one (Begin ... Commit, which the engine opens around every
// call into game code) the writes are held and reach the file together at the
// outermost Commit: a crash or kill keeps all of them or none. Reads are
// served from memory and always see the latest Set. Only one process may own
// a save: see engine/SaveLock.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // What becomes of the game's changes; the game tells the player whenever
    // it is not Saving.
    enum class SaveState {
        Saving,         // every change reaches the file
        Failing,        // the last write failed (disk full, I/O error): the
                        // file holds the last state written whole, and the
                        // next change tries again with everything unsaved
        ReadOnly,       // the file can be read but not written (a read-only
                        // file, directory or mount): played from, never changed
        NewerVersion,   // the file is from a newer version of the game: its
                        // rows are played from, the file is never changed
        HeldElsewhere,  // another copy of the game owns the save: read, never written
        MemoryOnly,     // no file could be read at all: progress lives in memory
    };
    // Who opens the file: its owner writes to it, a guest (another process
    // holds the save's lock) only reads it.
    enum class Access { Owner, Guest };

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the store file. A file that cannot be opened as a save
    // at all (not a database, damaged pages, a kv table of other columns) is
    // renamed aside (never deleted), logged, and a fresh store is started in
    // its place. A file that can be read but not written, or that a newer
    // version of the game wrote (more columns, tables or indexes than ours),
    // is read once and left exactly as it was: see State(). Returns false when
    // no file could be read; the store then works from memory and logs every
    // lost write.
    bool Open(const std::string& path, Access access = Access::Owner);
    void Close();
    // A file is being written (State() is Saving or Failing).
    bool IsOpen() const;
    SaveState State() const { return state_; }
    const std::string& Path() const { return path_; }
    // Where a bad file was moved to by the last Open, or empty.
    const std::string& QuarantinedPath() const { return quarantined_; }

    int32_t Get(const std::string& key, int32_t defaultValue = 0) const;
    bool Has(const std::string& key) const;
    void Set(const std::string& key, int32_t value);
    void DeleteAll();
    // Every key and value in memory, sorted by key (tests, diagnostics).
    std::vector<std::pair<std::string, int32_t>> Snapshot() const;

    // Transactions nest: only the outermost Commit writes, in one SQLite
    // transaction. A Set or DeleteAll outside a transaction is one of its own.
    // A write that fails keeps everything unsaved for the next one, so the file
    // only ever holds a state the game was in.
    void Begin();
    void Commit();
    int TransactionDepth() const { return depth_; }

    // For tests that stop the process at a write: called before every SQL
    // statement that changes the file, and after every write that committed.
    enum class WritePoint { BeforeStatement, Committed };
    void SetWriteHook(std::function<void(WritePoint)> hook) { writeHook_ = std::move(hook); }

private:
    void WritePending();
    bool StepWrite(sqlite3_stmt* stmt);
    bool ExecWrite(const char* sql);
    void Notify(WritePoint point);

    // How far an attempt to open a file got.
    enum class OpenResult {
        Ok,
        Damaged,      // the file is not a usable save: set it aside
        Newer,        // our table is there, with more beside it: read it, write nothing
        Unavailable,  // the file may be fine but cannot be used now: leave it be
    };
    OpenResult OpenFile(const std::string& path, std::string& error);
    bool ReadOnlyLoad(const std::string& path, std::string& error);
    OpenResult CheckFile(bool& hasTable, std::string& error);
    OpenResult LoadAll(std::string& error);
    OpenResult PrepareForWrites(bool hasTable, std::string& error);
    bool Quarantine(std::string& movedTo, std::string& error);
    void CloseDb(bool checkpoint);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    std::string quarantined_;
    SaveState state_ = SaveState::MemoryOnly;
    std::unordered_map<std::string, int32_t> cache_;

    int depth_ = 0;  // open transaction levels
    // Keys changed since the file last took a write whole (sorted: the file
    // sees them in a fixed order), and whether everything was erased first.
    // A failed write keeps them, so the next one writes the whole state.
    std::set<std::string> pending_;
    bool erasePending_ = false;
    std::unordered_set<std::string> reportedLost_;  // memory only: keys already logged
    std::function<void(WritePoint)> writeHook_;
};

// One player action: a transaction of the save store that commits when it
// goes out of scope.
class StoreAction {
public:
    explicit StoreAction(KeyValueStore& store);
    StoreAction();  // the game's store
    ~StoreAction();
    StoreAction(const StoreAction&) = delete;
    StoreAction& operator=(const StoreAction&) = delete;

private:
    KeyValueStore& store_;
};

// The store of the running game (opened by the app at start-up).
KeyValueStore& SaveStore();

}  // namespace engine
