#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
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
// save (not a database, damaged pages, a kv table of other columns) is
// renamed aside with its sidecars, never deleted, and a fresh save is
// started. A row we cannot have written is skipped and logged. A file that
// merely cannot be written (read-only, a full disk, busy) and a file of a
// newer version (our table with more beside it) are read once, without
// changing a byte, and the session plays from memory.
//
// A write that fails (a disk full for a moment) never leaves a mix of states
// in the file: every key changed since the last write that went through stays
// pending, and the next commit writes them all in one transaction, so the file
// holds either the state before the failure or a later state, whole.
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

bool KeyValueStore::Open(const std::string& path, Access access) {
    Close();
    path_ = path;
    quarantined_.clear();
    state_ = SaveState::MemoryOnly;

    std::string error;
    if (access == Access::Guest) {
        if (!ReadOnlyLoad(path, error)) {
            Log("save store: " + path + " belongs to another copy of the game and cannot be read (" + error +
                "); progress is kept in memory only");
            return false;
        }
        state_ = SaveState::HeldElsewhere;
        Log("save store: " + path + " belongs to another copy of the game; read it, nothing will be written");
        return true;
    }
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
    if (result == OpenResult::Ok) {
        state_ = SaveState::Saving;
        return true;
    }
    std::string readError;
    if (result == OpenResult::Newer || result == OpenResult::Unavailable) {
        if (ReadOnlyLoad(path, readError)) {
            state_ = result == OpenResult::Newer ? SaveState::NewerVersion : SaveState::ReadOnly;
            Log("save store: " + path + " cannot be written (" + error +
                "); played from as it is, nothing will be written to it");
            return true;
        }
        error += "; reading it: " + readError;
    }
    Log("save store: cannot open " + path + " (" + error + "); progress is kept in memory only");
    return false;
}

// Reads every row of an existing file without changing a byte on disk: no
// journal, no table, no sidecar made. Without a WAL beside it the file is read
// as it stands (immutable: nothing else is writing it); with one, as SQLite
// reads a read-only WAL database.
bool KeyValueStore::ReadOnlyLoad(const std::string& path, std::string& error) {
    cache_.clear();
    if (!Exists(path)) {
        error = "there is no such file";
        return false;
    }
    const bool withWal = Exists(path + "-wal");
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY;
    if (!withWal) {
        name = "file:";
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                static const char kHex[] = "0123456789ABCDEF";
                name += '%';
                name += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                name += kHex[static_cast<unsigned char>(c) & 0xf];
            } else {
                name += c;
            }
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    bool hasTable = false;
    OpenResult result = rc == SQLITE_OK ? CheckFile(hasTable, error) : OpenResult::Unavailable;
    if (rc != SQLITE_OK) error = Describe(db_, rc);
    if ((result == OpenResult::Ok || result == OpenResult::Newer) && hasTable) result = LoadAll(error);
    CloseDb(false);
    if (result == OpenResult::Ok || result == OpenResult::Newer) return true;
    if (result == OpenResult::Damaged && error.empty()) error = "not a save file of this game";
    cache_.clear();
    return false;
}

KeyValueStore::OpenResult KeyValueStore::OpenFile(const std::string& path, std::string& error) {
    // Sidecars this attempt makes (reading a WAL file makes them) go again
    // with it when the file is then left alone, so it is left as it was found.
    const bool hadSidecar[] = {Exists(path + kSidecars[0]), Exists(path + kSidecars[1])};
    auto fail = [&](OpenResult result) {
        CloseDb(false);  // leave a bad file exactly as it was found, WAL and all
        cache_.clear();
        if (result != OpenResult::Damaged) {
            std::error_code ec;
            for (int i = 0; i < 2; ++i)
                if (!hadSidecar[i] && (i == 1 || fs::file_size(path + kSidecars[i], ec) == 0))
                    fs::remove(path + kSidecars[i], ec);
        }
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

    // The game creates one table, kv, and nothing else. A file with our kv
    // and more beside it (a table, view, index or trigger, or more columns)
    // was written by a newer version: it is read, never written to (a trigger
    // could rewrite what we write, and a newer game must find its file as it
    // left it). A file with other objects and no kv of ours is not a save of
    // ours and is set aside. SQLite's own sqlite_* objects are fine.
    std::string foreign;
    {
        Statement objects(db_,
                          "SELECT name, type FROM sqlite_master "
                          "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        int rc;
        while ((rc = objects.Step()) == SQLITE_ROW) {
            if (objects.Text(0) == "kv" && objects.Text(1) == "table") {
                hasTable = true;
            } else if (foreign.empty()) {
                foreign = objects.Text(1) + " '" + objects.Text(0) + "'";
            }
        }
        if (rc != SQLITE_DONE) return sqliteError(rc);
    }
    if (!hasTable) {
        if (foreign.empty()) return OpenResult::Ok;
        error = "not a save file of this game (it holds the " + foreign + ")";
        return OpenResult::Damaged;
    }

    // Ours is exactly (key TEXT primary key, value INTEGER); a newer one may
    // add columns after them.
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
    if (!shapeOk || count < 2) {
        error = "table kv has the wrong columns";
        return OpenResult::Damaged;
    }
    if (count > 2 && foreign.empty()) foreign = "table kv with " + std::to_string(count) + " columns";
    if (!foreign.empty()) {
        error = "written by a newer version of the game (it holds the " + foreign + ")";
        return OpenResult::Newer;
    }
    return OpenResult::Ok;
}

namespace {

// A value stored as text, a blob or a real number that still reads as a
// plain integer (" 6", "-3", "6.0", 6.0: another tool or an older game wrote
// it so) is that integer; anything else yields nothing.
std::optional<sqlite3_int64> PlainInteger(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(stmt, column);
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(stmt, column);
            // Whole numbers well inside int64 (the range check of the caller follows).
            if (!(std::fabs(real) < 9e18) || std::trunc(real) != real) return std::nullopt;
            return static_cast<sqlite3_int64>(real);
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            std::string_view text(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
            const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
            while (!text.empty() && space(text.front())) text.remove_prefix(1);
            while (!text.empty() && space(text.back())) text.remove_suffix(1);
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            if (text.empty()) return std::nullopt;
            const char* const last = text.data() + text.size();
            sqlite3_int64 value = 0;
            if (const auto [end, fault] = std::from_chars(text.data(), last, value); fault == std::errc() && end == last)
                return value;
            // A decimal real: strtod, as the browser build's library has no
            // from_chars for doubles; the characters are checked first, so
            // that hexadecimal, "inf" and "nan" stay no number, as there.
            if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
            const std::string copy(text);
            char* end = nullptr;
            const double real = std::strtod(copy.c_str(), &end);
            if (end != copy.c_str() + copy.size() || !(std::fabs(real) < 9e18) || std::trunc(real) != real)
                return std::nullopt;
            return static_cast<sqlite3_int64>(real);
        }
        default: return std::nullopt;
    }
}

}  // namespace

// A row the game cannot have written (a key that is not text, a value that is
// null or does not read as a plain integer, or an integer outside int32) is
// skipped: it is logged, left in the file untouched (a later Set of that key
// replaces it), and the rest of the save loads. Inventing a value for it would
// put the game in a state it never was in; throwing the whole save away for one
// row would cost the player everything else.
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
        const int type = sqlite3_column_type(rows.get(), 1);
        const std::optional<sqlite3_int64> read = PlainInteger(rows.get(), 1);
        if (!read) {
            static const char* const kTypeNames[] = {"", "an integer", "a real number", "text", "a blob", "null"};
            Log("save store: skipped key '" + key + "' of " + path_ + ": its value is " +
                (type >= 1 && type <= 5 ? kTypeNames[type] : "not an integer") +
                ", not an integer (the row is left in the file)");
            continue;
        }
        const sqlite3_int64 value = *read;
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            Log("save store: skipped key '" + key + "' of " + path_ + ": its value " + std::to_string(value) +
                " does not fit 32 bits (the row is left in the file)");
            continue;
        }
        if (type != SQLITE_INTEGER)
            Log("save store: key '" + key + "' of " + path_ + " is stored as " +
                (type == SQLITE_FLOAT ? "a real number" : type == SQLITE_TEXT ? "text" : "a blob") + "; read it as " +
                std::to_string(value));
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
    // Writes still held by an open transaction, or kept by a failed write,
    // get a last try.
    depth_ = 0;
    WritePending();
    CloseDb(true);
    cache_.clear();
    pending_.clear();
    erasePending_ = false;
    reportedLost_.clear();
    state_ = SaveState::MemoryOnly;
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

void KeyValueStore::Set(const std::string& key, int32_t value) {
    const auto it = cache_.find(key);
    // Screens set the same value every frame; only a change costs a write (a
    // key still pending is written by the next commit anyway).
    if (it != cache_.end() && it->second == value) return;
    cache_.insert_or_assign(key, value);
    pending_.insert(key);
    if (depth_ == 0) WritePending();
}

void KeyValueStore::DeleteAll() {
    cache_.clear();
    pending_.clear();
    erasePending_ = true;
    reportedLost_.clear();
    if (depth_ == 0) WritePending();
}

void KeyValueStore::Notify(WritePoint point) {
    if (writeHook_) writeHook_(point);
    if (point == WritePoint::Committed) Platform::FilesWritten();
}

void KeyValueStore::Begin() { ++depth_; }

void KeyValueStore::Commit() {
    if (depth_ == 0) return;
    if (--depth_ == 0) WritePending();
}

// The outermost Commit: every change not yet in the file, in one SQLite
// transaction, so a kill at any point leaves the file before or after it.
// When it fails nothing of it is kept in the file and everything stays
// pending: the next commit writes the whole state the game is then in.
void KeyValueStore::WritePending() {
    if (pending_.empty() && !erasePending_) return;
    if (!db_) {
        // Read-only states were told to the player once; a store with no file
        // at all logs each key it loses, once.
        if (state_ == SaveState::MemoryOnly) {
            for (const auto& key : pending_) {
                if (!reportedLost_.insert(key).second) continue;
                Log("save store: not saved: '" + key + "' = " + std::to_string(Get(key)) +
                    " (no save file is open); kept in memory for this session");
            }
            if (erasePending_) Log("save store: erased in memory only (no save file is open)");
        }
        pending_.clear();
        erasePending_ = false;
        return;
    }
    auto fail = [&] {
        const std::string why = Describe(db_, sqlite3_errcode(db_));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (state_ != SaveState::Failing)
            Log("save store: cannot write " + path_ + " (" + why + "); " + std::to_string(pending_.size()) +
                " changed keys" + (erasePending_ ? " and an erase" : "") +
                " are kept to be written whole with the next change");
        state_ = SaveState::Failing;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (erasePending_ && !ExecWrite("DELETE FROM kv")) return fail();
    for (const auto& key : pending_) {
        const auto it = cache_.find(key);
        if (it == cache_.end()) continue;
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert_, 2, it->second);
        const bool ok = StepWrite(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) return fail();
    }
    if (!ExecWrite("COMMIT")) return fail();
    if (state_ == SaveState::Failing) Log("save store: " + path_ + " is written again, whole");
    state_ = SaveState::Saving;
    pending_.clear();
    erasePending_ = false;
    Notify(WritePoint::Committed);
}

bool KeyValueStore::StepWrite(sqlite3_stmt* stmt) {
    Notify(WritePoint::BeforeStatement);
    return sqlite3_step(stmt) == SQLITE_DONE;
}

bool KeyValueStore::ExecWrite(const char* sql) {
    Notify(WritePoint::BeforeStatement);
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

KeyValueStore& SaveStore() {
    static KeyValueStore store;
    return store;
}

StoreAction::StoreAction(KeyValueStore& store) : store_(store) { store_.Begin(); }
StoreAction::StoreAction() : StoreAction(SaveStore()) {}
StoreAction::~StoreAction() { store_.Commit(); }

}  // namespace engine
