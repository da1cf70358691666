#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/Platform.h"

// The save file is one table, kv(key, value), in WAL mode with
// synchronous=NORMAL. Outside a transaction each Set is its own autocommit
// transaction; inside one (the engine opens one around every call into game
// code, so one player action is one transaction) the changes are held in
// memory and written in one SQLite transaction at the outermost Commit. Either
// way a crash or kill of the game keeps a whole action or none of it; only a
// power cut can lose the last few actions, and never tears the file.
//
// Opening is careful about the player's progress. A file we cannot read as a
// save (not a database, damaged pages, schema objects we did not create) is
// renamed aside with its sidecars, never deleted, and a fresh save is
// started. A row we cannot have written is skipped and logged. A file that
// merely cannot be used right now (locked by another copy of the game,
// read-only, I/O error) is left untouched and the session runs from memory.
//
// Not thread-safe: the game touches the store from its main thread only (a
// window's start-up opens it on a worker and waits for it before the game
// starts).

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 250;
const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

// One-shot statement, finalized on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code (also a failed prepare).
    int Step() {
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return rc_;
        rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    sqlite3_stmt* get() const { return stmt_; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const std::string message = sqlite3_errmsg(db);
        if (message != text) text += ": " + message;
    }
    return text;
}

bool SameWordNoCase(const std::string& a, const char* b) {
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

// UTC, so that two names never disagree across a clock change.
std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Open(const std::string& path) {
    Close();
    path_ = path;
    quarantined_.clear();

    std::string error;
    OpenResult result = OpenFile(path, error);
    if (result == OpenResult::Damaged) {
        std::string movedTo;
        std::string moveError;
        if (!Quarantine(movedTo, moveError)) {
            Log("save store: " + path + " is unusable (" + error + ") and could not be moved aside (" +
                moveError + "); left it untouched, progress is kept in memory only");
            return false;
        }
        quarantined_ = movedTo;
        Log("save store: " + path + " is unusable (" + error + "); moved it aside to " + movedTo +
            " and started a fresh save");
        result = OpenFile(path, error);
    }
    if (result != OpenResult::Ok) {
        Log("save store: cannot open " + path + " (" + error + "); progress is kept in memory only");
        return false;
    }
    return true;
}

KeyValueStore::OpenResult KeyValueStore::OpenFile(const std::string& path, std::string& error) {
    auto fail = [&](OpenResult result) {
        CloseDb(false);  // leave a bad file exactly as it was found, WAL and all
        cache_.clear();
        return result;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Describe(db_, rc);
        return fail(IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return fail(OpenResult::Unavailable);
    }

    // Everything is checked before anything is written: a file that fails is
    // set aside byte for byte as it was.
    bool hasTable = false;
    OpenResult result = CheckFile(hasTable, error);
    if (result == OpenResult::Ok && hasTable) result = LoadAll(error);
    if (result == OpenResult::Ok) result = PrepareForWrites(hasTable, error);
    if (result != OpenResult::Ok) return fail(result);
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::CheckFile(bool& hasTable, std::string& error) {
    auto sqliteError = [&](int rc) {
        error = Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };

    {
        Statement check(db_, "PRAGMA quick_check");
        const int rc = check.Step();
        if (rc != SQLITE_ROW) return sqliteError(rc);
        const std::string verdict = check.Text(0);
        if (verdict != "ok") {
            error = "integrity check failed: " + verdict;
            return OpenResult::Damaged;
        }
    }

    // The game creates one table, kv, and nothing else. A file with any other
    // schema object (a table, view, index or trigger; a trigger could rewrite
    // what the game writes) is not a save of ours and is set aside. SQLite's own
    // sqlite_* objects are fine.
    {
        Statement objects(db_,
                          "SELECT name, type FROM sqlite_master "
                          "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        int rc;
        std::string foreign;
        while ((rc = objects.Step()) == SQLITE_ROW) {
            if (objects.Text(0) == "kv" && objects.Text(1) == "table") {
                hasTable = true;
            } else if (foreign.empty()) {
                foreign = objects.Text(1) + " '" + objects.Text(0) + "'";
            }
        }
        if (rc != SQLITE_DONE) return sqliteError(rc);
        if (!foreign.empty()) {
            error = "not a save file of this game (it holds the " + foreign + ")";
            return OpenResult::Damaged;
        }
    }
    if (!hasTable) return OpenResult::Ok;

    // Exactly (key TEXT primary key, value INTEGER).
    Statement columns(db_, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid");
    int rc;
    int count = 0;
    bool shapeOk = true;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        const std::string name = columns.Text(0);
        const std::string type = columns.Text(1);
        const int pk = sqlite3_column_int(columns.get(), 2);
        if (count == 0) shapeOk &= name == "key" && SameWordNoCase(type, "TEXT") && pk == 1;
        if (count == 1) shapeOk &= name == "value" && SameWordNoCase(type, "INTEGER") && pk == 0;
        ++count;
    }
    if (rc != SQLITE_DONE) return sqliteError(rc);
    if (!shapeOk || count != 2) {
        error = "table kv has the wrong columns";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

// A row the game cannot have written (a key that is not text, a value that is
// text, real, blob or null, or an integer outside int32) is skipped: it is
// logged, left in the file untouched (a later Set of that key replaces it), and
// the rest of the save loads. Inventing a value for it would put the game in a
// state it never was in; throwing the whole save away for one row would cost
// the player everything else.
KeyValueStore::OpenResult KeyValueStore::LoadAll(std::string& error) {
    cache_.clear();
    Statement rows(db_, "SELECT key, value FROM kv");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            Log("save store: skipped a row of " + path_ + " whose key is not text (the row is left in the file)");
            continue;
        }
        if (const int type = sqlite3_column_type(rows.get(), 1); type != SQLITE_INTEGER) {
            static const char* const kTypeNames[] = {"", "an integer", "a real number", "text", "a blob", "null"};
            Log("save store: skipped key '" + key + "' of " + path_ + ": its value is " +
                (type >= 1 && type <= 5 ? kTypeNames[type] : "not an integer") +
                ", not an integer (the row is left in the file)");
            continue;
        }
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            Log("save store: skipped key '" + key + "' of " + path_ + ": its value " + std::to_string(value) +
                " does not fit 32 bits (the row is left in the file)");
            continue;
        }
        cache_.insert_or_assign(std::move(key), static_cast<int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        error = Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::PrepareForWrites(bool hasTable, std::string& error) {
    auto sqliteError = [&](int rc) {
        error = Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    };
    {
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        const int rc = wal.Step();
        if (rc != SQLITE_ROW) return sqliteError(rc);
        // Some file systems cannot hold a WAL; the default rollback journal is
        // slower but just as safe, so carry on.
        if (!SameWordNoCase(wal.Text(0), "wal")) {
            Log("save store: " + path_ + " runs in journal mode " + wal.Text(0) + ", not WAL");
        }
    }
    int rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqliteError(rc);
    if (!hasTable) {
        rc = sqlite3_exec(db_,
                          "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                          "WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return sqliteError(rc);
    }
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return sqliteError(rc);
    return OpenResult::Ok;
}

// Renames path_ and its sidecars to path_ + ".corrupt-" + timestamp (+ the
// sidecar suffix), so the moved file still opens with its WAL. Nothing is ever
// overwritten: a name already taken gets a counter. A stale WAL or journal must
// not stay behind, or SQLite would apply it to (or delete it next to) the fresh
// file; so if any sidecar cannot be moved, the caller must not start fresh.
bool KeyValueStore::Quarantine(std::string& movedTo, std::string& error) {
    const std::string base = path_ + ".corrupt-" + Timestamp();
    auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* suffix : kSidecars) {
            if (Exists(name + suffix)) return true;
        }
        return false;
    };
    std::string target = base;
    for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        error = "rename to " + target + " failed: " + ec.message();
        return false;
    }
    movedTo = target;
    for (const char* suffix : kSidecars) {
        if (!Exists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, target + suffix, ec);
        if (ec) {
            error = "moved the file to " + target + " but not its " + suffix + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

void KeyValueStore::CloseDb(bool checkpoint) {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) {
        if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void KeyValueStore::Close() {
    // Writes still held by an open transaction are not thrown away.
    if (depth_ > 0) {
        frames_.clear();
        depth_ = 0;
        WritePending();
    }
    CloseDb(true);
    cache_.clear();
    unsaved_.clear();
}

bool KeyValueStore::IsOpen() const { return db_ != nullptr; }

int32_t KeyValueStore::Get(const std::string& key, int32_t defaultValue) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? defaultValue : it->second;
}

bool KeyValueStore::Has(const std::string& key) const { return cache_.find(key) != cache_.end(); }

std::vector<std::pair<std::string, int32_t>> KeyValueStore::Snapshot() const {
    std::vector<std::pair<std::string, int32_t>> all(cache_.begin(), cache_.end());
    std::sort(all.begin(), all.end());
    return all;
}

KeyValueStore::Frame& KeyValueStore::TopFrame() {
    // Nothing changed in the levels without a record since they began, so
    // what they would have noted at their Begin is what holds now.
    while (static_cast<int>(frames_.size()) < depth_) {
        frames_.emplace_back();
        frames_.back().erasePendingBefore = erasePending_;
    }
    return frames_.back();
}

void KeyValueStore::NoteChange(const std::string& key) {
    pending_.insert(key);
    Frame& frame = TopFrame();
    if (frame.beforeErase || frame.undo.count(key)) return;
    const auto it = cache_.find(key);
    frame.undo.emplace(key, it == cache_.end() ? std::nullopt : std::optional<int32_t>(it->second));
}

void KeyValueStore::Set(const std::string& key, int32_t value) {
    const auto it = cache_.find(key);
    // Screens set the same value every frame; only a change costs a write.
    if (it != cache_.end() && it->second == value && (unsaved_.empty() || unsaved_.count(key) == 0)) return;
    if (depth_ > 0) {
        NoteChange(key);
        cache_.insert_or_assign(key, value);
        return;
    }
    cache_.insert_or_assign(key, value);
    WriteOne(key, value);
    if (db_) Notify(WritePoint::Committed);
}

void KeyValueStore::WriteOne(const std::string& key, int32_t value) {
    if (!db_) {
        NoteUnsaved(key, value, "no save file is open");
        return;
    }
    if (key.size() > static_cast<size_t>(INT_MAX)) {
        NoteUnsaved(key, value, "the key is too long");
        return;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    const bool ok = StepWrite(upsert_);
    const std::string why = ok ? std::string() : Describe(db_, sqlite3_errcode(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (!ok) {
        NoteUnsaved(key, value, why.c_str());
    } else if (!unsaved_.empty()) {
        unsaved_.erase(key);
    }
}

bool KeyValueStore::StepWrite(sqlite3_stmt* stmt) {
    Notify(WritePoint::BeforeStatement);
    return sqlite3_step(stmt) == SQLITE_DONE;
}

bool KeyValueStore::ExecWrite(const char* sql) {
    Notify(WritePoint::BeforeStatement);
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void KeyValueStore::NoteUnsaved(const std::string& key, int32_t value, const char* why) {
    if (!unsaved_.insert(key).second) return;
    Log("save store: not saved: '" + key + "' = " + std::to_string(value) + " (" + why +
        "); kept in memory for this session");
}

void KeyValueStore::DeleteAll() {
    if (depth_ > 0) {
        Frame& frame = TopFrame();
        if (!frame.beforeErase) frame.beforeErase = cache_;
        erasePending_ = true;
        cache_.clear();
        unsaved_.clear();
        return;
    }
    cache_.clear();
    unsaved_.clear();
    if (!db_) return;
    if (!ExecWrite("DELETE FROM kv")) {
        Log("save store: could not erase " + path_ + " (" + Describe(db_, sqlite3_errcode(db_)) +
            "); the old progress will be back at the next start");
        return;
    }
    Notify(WritePoint::Committed);
}

void KeyValueStore::Notify(WritePoint point) {
    if (writeHook_) writeHook_(point);
    if (point == WritePoint::Committed) Platform::FilesWritten();
}

void KeyValueStore::Begin() { ++depth_; }

void KeyValueStore::Commit() {
    if (depth_ == 0) return;
    const bool recorded = static_cast<int>(frames_.size()) == depth_;
    if (--depth_ == 0) {
        frames_.clear();
        WritePending();
        return;
    }
    if (!recorded) return;  // it changed nothing: nothing to hand on
    Frame inner = std::move(frames_.back());
    frames_.pop_back();
    // Hand what undoes the inner level to the outer one, which must be able
    // to go back to its own start.
    Frame& outer = frames_.back();
    if (outer.beforeErase) return;
    if (inner.beforeErase) {
        auto start = std::move(*inner.beforeErase);
        for (auto& [key, old] : inner.undo) {
            if (old) start.insert_or_assign(key, *old);
            else start.erase(key);
        }
        outer.beforeErase = std::move(start);
        return;
    }
    for (auto& [key, old] : inner.undo) outer.undo.emplace(key, old);  // the outer's older value wins
}

bool KeyValueStore::Rollback() {
    if (depth_ == 0) return false;
    if (static_cast<int>(frames_.size()) < depth_--) return false;  // it changed nothing
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    const bool changed = frame.beforeErase || !frame.undo.empty();
    if (frame.beforeErase) cache_ = std::move(*frame.beforeErase);
    for (auto& [key, old] : frame.undo) {
        if (old) cache_.insert_or_assign(key, *old);
        else cache_.erase(key);
    }
    erasePending_ = frame.erasePendingBefore;
    if (depth_ == 0) {
        // Nothing of it was written; keys it touched hold their old values again.
        pending_.clear();
        erasePending_ = false;
    }
    return changed;
}

// The outermost Commit: every change of the transaction in one SQLite
// transaction, so a kill at any point leaves the file before or after it.
void KeyValueStore::WritePending() {
    std::set<std::string> keys = std::move(pending_);
    pending_.clear();
    const bool erase = erasePending_;
    erasePending_ = false;
    if (keys.empty() && !erase) return;

    auto lost = [&](const std::string& why) {
        for (const auto& key : keys) {
            const auto it = cache_.find(key);
            if (it != cache_.end()) NoteUnsaved(key, it->second, why.c_str());
        }
        if (erase) Log("save store: could not erase " + path_ + " (" + why + "); the old progress will be back at the next start");
    };
    if (!db_) {
        lost("no save file is open");
        return;
    }
    auto fail = [&] {
        const std::string why = Describe(db_, sqlite3_errcode(db_));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        lost(why);
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (erase && !ExecWrite("DELETE FROM kv")) return fail();
    for (const auto& key : keys) {
        const auto it = cache_.find(key);
        if (it == cache_.end()) continue;  // erased, or back to absent
        if (key.size() > static_cast<size_t>(INT_MAX)) {
            NoteUnsaved(key, it->second, "the key is too long");
            continue;
        }
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, it->second);
        const bool ok = StepWrite(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) return fail();
    }
    if (!ExecWrite("COMMIT")) return fail();
    if (erase) unsaved_.clear();
    for (const auto& key : keys) unsaved_.erase(key);
    Notify(WritePoint::Committed);
}

KeyValueStore& SaveStore() {
    static KeyValueStore store;
    return store;
}

StoreAction::StoreAction(KeyValueStore& store) : store_(store) { store_.Begin(); }
StoreAction::StoreAction() : StoreAction(SaveStore()) {}
StoreAction::~StoreAction() { store_.Commit(); }

}  // namespace engine
