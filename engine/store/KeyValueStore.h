#pragma once
// The persistent save store: text keys to 32-bit signed integers, on SQLite.
// Outside a transaction every Set is on disk (WAL, synchronous=NORMAL) when it
// returns. Inside one (Begin ... Commit, which the engine opens around every
// call into game code) the writes are held and reach the file together at the
// outermost Commit: a crash or kill keeps all of them or none. Reads are
// served from memory and always see the latest Set.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // Every key and value in memory, sorted by key (tests, diagnostics).
    std::vector<std::pair<std::string, int32_t>> Snapshot() const;

    // Transactions nest: only the outermost Commit writes, in one SQLite
    // transaction. Rollback undoes, in memory, every Set and DeleteAll since
    // the matching Begin; at the outermost level nothing of it is written.
    void Begin();
    void Commit();
    // True when there was something to undo.
    bool Rollback();
    int TransactionDepth() const { return depth_; }

    // For tests that stop the process at a write: called before every SQL
    // statement that changes the file, and after every write that committed.
    enum class WritePoint { BeforeStatement, Committed };
    void SetWriteHook(std::function<void(WritePoint)> hook) { writeHook_ = std::move(hook); }

private:
    // What one level of a transaction needs to undo itself.
    struct Frame {
        // The value each key had when this level first changed it (nullopt:
        // absent). Only changes before this level's first DeleteAll are noted;
        // that erase keeps the whole map instead.
        std::unordered_map<std::string, std::optional<int32_t>> undo;
        std::optional<std::unordered_map<std::string, int32_t>> beforeErase;
        bool erasePendingBefore = false;
    };
    // Makes the undo records of every open level; a level gets one only
    // once something changes inside it (most guarded calls change nothing).
    Frame& TopFrame();
    void NoteChange(const std::string& key);
    void WritePending();
    void WriteOne(const std::string& key, int32_t value);
    bool StepWrite(sqlite3_stmt* stmt);
    bool ExecWrite(const char* sql);
    void Notify(WritePoint point);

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

    int depth_ = 0;              // open transaction levels
    std::vector<Frame> frames_;  // the lowest levels' records: levels above them have changed nothing
    // Keys changed in the open transaction (sorted: the file sees them in a
    // fixed order) and whether it erased everything first.
    std::set<std::string> pending_;
    bool erasePending_ = false;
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
