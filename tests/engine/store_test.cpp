#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SaveLock.h"
#include "tests/TempDir.h"
#include "tests/engine/FailingDisk.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using testdir::TempDir;


// A file that cannot be opened reads as an empty string, so callers that care must check for
// existence first.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Replaces any earlier content. The temporary stream is closed at the end of the statement, so
    // the bytes are flushed before the caller opens the file again.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a file behind the store's back, as a tamperer (or another
// program) would.
void RawExec(const std::string& path, const std::string& sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling code runs on unless it checks
    // HasFatalFailure.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Closing the last connection to a WAL database normally copies the log into the main file and
    // deletes it. This setting leaves the "-wal" file in place for the test to find.
    if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Reads through a connection of its own, so it sees only what has been committed to the file. The
// result is 64 bits wide so that values too large for the store can be checked. A missing row and
// a failed read both give -1, so the tests store other values under the keys they look up here.
int64_t RawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Counts lines, not occurrences: a line that holds the needle twice counts once. An expected count
// of 1 therefore means that the event was logged, and logged a single time.
int LogLinesWith(const std::string& needle) {
    const auto& history = engine::LogHistory();
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const std::string& line) {
        return line.find(needle) != std::string::npos;
    }));
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to give a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClearLogHistory();
        // Many tests provoke log lines on purpose; they stay in the history for LogLinesWith but
        // are kept off the test output. TearDown turns stderr logging on again.
        engine::SetLogToStderr(false);
    }
    void TearDown() override { engine::SetLogToStderr(true); }

    // Must stay declared before path_, whose initializer uses it; members are built in declaration
    // order. GoogleTest builds a new fixture for each test, so each one starts in an empty
    // directory.
    TempDir dir_;
    const std::string path_ = dir_ / "save.db";
};

// ---------------------------------------------------------------------------
// Values

TEST_F(KeyValueStoreTest, ValuesRoundTripAndSurviveReopen) {
    // The keys aim at the ways a key could be mangled: quotes and SQL text, multi-byte characters,
    // an empty key, and an embedded nul. That last one is built with an explicit length of 8,
    // since the plain constructor would stop at the nul and produce "nul".
    const struct {
        std::string key;
        int32_t value;
    } cases[] = {
        {"room.cellar.solved", 1},
        {"zero", 0},
        {"minus.one", -1},
        {"int32.min", std::numeric_limits<int32_t>::min()},
        {"int32.max", std::numeric_limits<int32_t>::max()},
        {"it's \"quoted\"", 7},
        {"'); DELETE FROM kv; --", 8},
        {"鍵の部屋・第三章", 9},
        {"", 10},
        {std::string("nul\0byte", 8), 11},
        {"nul", 12},  // must not collide with the key above
    };
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_TRUE(store.IsOpen());
        // Overwrite each value once, so a broken upsert shows up.
        for (const auto& c : cases) store.Set(c.key, ~c.value);
        // The first pass stored ~value, which differs from value for every integer (~0 is -1, and
        // ~min is max), so this pass is a real overwrite in each case.
        for (const auto& c : cases) store.Set(c.key, c.value);
        for (const auto& c : cases) {
            EXPECT_TRUE(store.Has(c.key)) << c.key;
            // The fallback -99 is not a value in the table, so a lost key cannot pass by returning
            // the default.
            EXPECT_EQ(store.Get(c.key, -99), c.value) << c.key;
        }
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    // An empty path means that the file was accepted as it was and not moved aside.
    EXPECT_EQ(reopened.QuarantinedPath(), "");
    for (const auto& c : cases) EXPECT_EQ(reopened.Get(c.key, -99), c.value) << c.key;
    EXPECT_FALSE(reopened.Has("missing"));
    EXPECT_EQ(reopened.Get("missing"), 0);
    EXPECT_EQ(reopened.Get("missing", 123), 123);
    // These four bytes are a prefix of the stored "nul\0byte" and one byte longer than the stored
    // "nul". The lookup succeeds wrongly if keys are cut at the nul or matched by prefix.
    EXPECT_FALSE(reopened.Has(std::string("nul\0", 4)));
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheStoreAcrossReopen) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        store.Set("a", 1);
        store.Set("b", 2);
        store.DeleteAll();
        EXPECT_FALSE(store.Has("a"));
        EXPECT_EQ(store.Get("b", -1), -1);
        store.Set("a", 1);  // same value as before DeleteAll: must still be written
        store.Set("after", 3);
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path_));
    // "b" must stay gone while both later writes are present, which shows that the erase and the
    // writes reached the file in the order they were made.
    EXPECT_FALSE(reopened.Has("b"));
    EXPECT_EQ(reopened.Get("a", -1), 1);
    EXPECT_EQ(reopened.Get("after", -1), 3);
}

// A row the game cannot have written (an integer that does not fit 32 bits, a
// value of another type) is skipped, not clamped or
// converted, and the rest of the save loads; the row itself stays in the file
// until the game writes that key.
TEST_F(KeyValueStoreTest, RowsTheGameCannotHaveWrittenAreSkippedAndTheRestKept) {
    const char* const bad[] = {"huge", "tiny", "text", "real", "blob", "wordBlob", "halfBlob"};
    // Stored otherwise than as an integer, yet plainly one: taken as it reads.
    const std::pair<const char*, int32_t> plain[] = {{"Item1", 6}, {"Item2", 6}, {"Item3", -3}};
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        store.Set("good", 7);
        for (const char* key : bad) store.Set(key, 1);
        for (const auto& [key, value] : plain) store.Set(key, 1);
    }
    RawExec(path_,
            "UPDATE kv SET value = 1099511627776 WHERE key = 'huge';"
            "UPDATE kv SET value = -2147483649 WHERE key = 'tiny';"
            "UPDATE kv SET value = 'five' WHERE key = 'text';"
            "UPDATE kv SET value = 5.5 WHERE key = 'real';"
            "UPDATE kv SET value = x'05' WHERE key = 'blob';"
            "UPDATE kv SET value = CAST('six' AS BLOB) WHERE key = 'wordBlob';"
            "UPDATE kv SET value = CAST(' 6.5' AS BLOB) WHERE key = 'halfBlob';"
            "UPDATE kv SET value = CAST(' 6' AS BLOB) WHERE key = 'Item1';"
            "UPDATE kv SET value = CAST('6.0' AS BLOB) WHERE key = 'Item2';"
            "UPDATE kv SET value = CAST('-3 ' AS BLOB) WHERE key = 'Item3';");
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.QuarantinedPath(), "");
        EXPECT_EQ(store.Get("good"), 7);
        for (const char* key : bad) {
            EXPECT_FALSE(store.Has(key)) << key;
            EXPECT_EQ(LogLinesWith(std::string("'") + key + "'"), 1) << key;
        }
        for (const auto& [key, value] : plain) {
            EXPECT_EQ(store.Get(key, -99), value) << key;
            EXPECT_EQ(LogLinesWith(std::string("'") + key + "'"), 1) << key;
        }
    }
    EXPECT_EQ(RawValue(path_, "huge"), 1099511627776);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        store.Set("huge", 3);
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.Get("huge"), 3);
}

// ---------------------------------------------------------------------------
// Durability: a child writes key i = value, reporting each Set that returned
// through a pipe, and is killed with SIGKILL mid-stream. Every reported write
// must be in the file. The same file is reused across rounds, so each round
// also opens a file left behind by a killed writer. Each round writes keys of
// its own: a child may run past its last report before the kill lands, and
// what it wrote then must not be mistaken for a later round's write.

std::string RoundKey(int round, int32_t i) { return "r" + std::to_string(round) + ".k" + std::to_string(i); }

TEST_F(KeyValueStoreTest, EveryReportedWriteSurvivesSigkill) {
    constexpr int kRounds = 5;
    constexpr int32_t kCap = 1'000'000;  // far beyond any kill point: the kill is always mid-stream
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The kill lands at a different depth each round: after index 500, 800, 1100, 1400 and
        // 1700.
        const int32_t killAfter = 500 + round * 300;
        // Gives each round its own range of values. Round 2 uses 20,000,000 to 20,999,999, so a
        // value left from another round cannot match, and the largest, 40,999,999, still fits in
        // 32 bits.
        const int32_t base = round * 10'000'000;

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            KeyValueStore store;
            // _exit leaves at once. Returning or calling exit here could run the parent's
            // remaining tests or flush stdio buffers copied by the fork.
            if (!store.Open(path_)) _exit(2);
            for (int32_t i = 0; i < kCap; ++i) {
                store.Set(RoundKey(round, i), base + i);
                // The index is sent only after Set has returned, so each number in the pipe claims
                // that its write is already durable. Four bytes are far below the pipe's atomic
                // limit, so a report is never split by the kill.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
            }
            _exit(0);
        }
        // The parent must drop its copy of the write end; otherwise read would never see end of
        // file after the child dies.
        close(fds[1]);

        int32_t reported = -1;
        bool killed = false;
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // A read may stop in the middle of an integer. With 10 bytes pending, two indexes are
            // taken and the last 2 bytes wait for the next read.
            pending.append(buffer, static_cast<size_t>(n));
            size_t used = 0;
            for (; used + sizeof(int32_t) <= pending.size(); used += sizeof(int32_t)) {
                int32_t index;
                std::memcpy(&index, pending.data() + used, sizeof index);
                // reported starts at -1, so the first index must be 0 and each later one must
                // follow without a gap.
                EXPECT_EQ(index, reported + 1);
                reported = index;
            }
            pending.erase(0, used);
            // The signal is sent once, but reading goes on to end of file: reports still sitting
            // in the pipe are for writes that returned, and they are held to the same promise.
            if (!killed && reported >= killAfter) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        // Waiting also makes sure that the child is gone, along with its locks on the file, before
        // the parent opens the save.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own, status " << status;
        ASSERT_GE(reported, killAfter);

        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        EXPECT_EQ(store.QuarantinedPath(), "");
        int missing = 0;
        for (int32_t i = 0; i <= reported; ++i) {
            const std::string key = RoundKey(round, i);
            if (store.Get(key, -1) != base + i) {
                // Details are printed for the first five losses only; the total is checked after
                // the loop.
                if (++missing <= 5) ADD_FAILURE() << key << " = " << store.Get(key, -1) << ", wanted " << base + i;
            }
        }
        EXPECT_EQ(missing, 0) << "of " << reported + 1 << " reported writes";
        // A write the child made but had not reported yet may be there too; it
        // must then be whole and from this round.
        const std::string next = RoundKey(round, reported + 1);
        // The child may die between Set and its report. It reports after every Set, so at most one
        // write can be in that state.
        if (store.Has(next)) {
            EXPECT_EQ(store.Get(next), base + reported + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Transactions: one action's writes reach the file together.

using Contents = std::vector<std::pair<std::string, int32_t>>;

Contents Reopened(const std::string& path) {
    KeyValueStore store;
    // A save that cannot be opened yields a marker entry that no expected contents hold, so the
    // comparison fails with a readable message instead of passing as an empty store.
    if (!store.Open(path)) return {{"<cannot open>", 0}};
    return store.Snapshot();
}

// What the file holds, read behind the store's back without changing it.
Contents FileRows(const std::string& path) {
    sqlite3* db = nullptr;
    Contents rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv ORDER BY key", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_int(stmt, 1));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Each case runs against a save holding a = 1, b = 2 and must leave in memory,
// and in the file once the outermost level is done, exactly `after`.
TEST_F(KeyValueStoreTest, NestedTransactionsCommitTheirWritesAtTheOutermostLevel) {
    const struct {
        const char* name;
        std::function<void(KeyValueStore&)> run;
        Contents after;
    } cases[] = {
        {"commit writes every change",
         [](KeyValueStore& s) {
             s.Begin();
             s.Set("a", 10);
             s.Set("c", 3);
             s.Commit();
         },
         {{"a", 10}, {"b", 2}, {"c", 3}}},
        {"inner levels hand their writes to the outermost",
         [](KeyValueStore& s) {
             s.Begin();
             s.Set("a", 10);
             s.Begin();
             s.Set("a", 20);
             s.Set("c", 3);
             s.Commit();
             EXPECT_EQ(s.Get("a"), 20);
             s.Commit();
         },
         {{"a", 20}, {"b", 2}, {"c", 3}}},
        {"erase, then new writes, in one transaction",
         [](KeyValueStore& s) {
             s.Begin();
             s.Set("a", 10);
             s.DeleteAll();
             EXPECT_FALSE(s.Has("b"));
             s.Set("c", 3);
             s.Commit();
         },
         {{"c", 3}}},
        {"a value set back to what it was",
         [](KeyValueStore& s) {
             s.Begin();
             s.Set("a", 10);
             s.Set("a", 1);
             s.Commit();
         },
         {{"a", 1}, {"b", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "save.db";
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(path));
            store.Set("a", 1);
            store.Set("b", 2);
            c.run(store);
            EXPECT_EQ(store.TransactionDepth(), 0);
            EXPECT_EQ(store.Snapshot(), c.after);
        }
        EXPECT_EQ(Reopened(path), c.after);
    }
}

TEST_F(KeyValueStoreTest, NothingOfAnOpenTransactionIsInTheFileUntilItCommits) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    store.Set("a", 1);
    {
        // The action's scope is the transaction: its writes become visible in the file when the
        // object is destroyed at the closing brace.
        engine::StoreAction action(store);
        store.Set("a", 2);
        store.Set("b", 3);
        // Reading the old value 1 also proves that the raw connection can read while the
        // transaction is open, so the -1 for "b" means a missing row and not a failed read.
        EXPECT_EQ(RawValue(path_, "a"), 1);
        EXPECT_EQ(RawValue(path_, "b"), -1);
    }
    EXPECT_EQ(RawValue(path_, "a"), 2);
    EXPECT_EQ(RawValue(path_, "b"), 3);
    // Closing with a transaction still open keeps its writes.
    store.Begin();
    store.Set("c", 4);
    store.Close();
    EXPECT_EQ(RawValue(path_, "c"), 4);
}

// A child opens a save, changes many keys in one transaction and is killed
// before each statement that would write to the file (and after the last).
// Reopened, the save holds either every change or none.
TEST_F(KeyValueStoreTest, AKilledTransactionLeavesAllOrNothing) {
    constexpr int kKeys = 40;
    // Old values run from 0 to 39 and new ones from 1000 to 1039, so any mixture of the two is
    // visible.
    const auto before = [](int i) { return i; };
    const auto after = [](int i) { return 1000 + i; };
    auto contents = [&](bool changed) {
        Contents c;
        // Counting from 100 gives every key three digits, so text order and numeric order agree.
        for (int i = 0; i < kKeys; ++i) c.emplace_back("k" + std::to_string(100 + i), changed ? after(i) : before(i));
        c.emplace_back("new", changed ? 1 : 0);
        if (!changed) c.pop_back();
        std::sort(c.begin(), c.end());
        return c;
    };
    int killAt = 0;
    // Moves the kill one statement later each run until a run finishes. Kills happen at 0 to 41,
    // run 42 completes, and the loop's last increment leaves killAt at 43.
    for (bool reachedEnd = false; !reachedEnd; ++killAt) {
        SCOPED_TRACE("killed before write statement " + std::to_string(killAt));
        TempDir dir;
        const std::string path = dir / "save.db";
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(path));
            for (int i = 0; i < kKeys; ++i) store.Set("k" + std::to_string(100 + i), before(i));
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store;
            if (!store.Open(path)) _exit(2);
            int statements = 0;
            // Set after Open, so statements run while opening are not counted. The counter
            // advances only at BeforeStatement points, and the signal is raised by the child
            // itself, which makes the kill position exact.
            store.SetWriteHook([&](KeyValueStore::WritePoint point) {
                if (point == KeyValueStore::WritePoint::BeforeStatement && statements++ == killAt) raise(SIGKILL);
            });
            store.Begin();
            store.Set("new", 1);
            for (int i = 0; i < kKeys; ++i) store.Set("k" + std::to_string(100 + i), after(i));
            store.Commit();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // A child that failed to open the save exits with 2 and fails here, so it is not taken for
        // the run that reached the end.
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
        reachedEnd = !killed;
        const Contents found = Reopened(path);
        if (killed) {
            // Every kill point comes before COMMIT has run, so a killed child must leave the old
            // contents in full.
            EXPECT_EQ(found, contents(false));
        } else {
            EXPECT_EQ(found, contents(true));
        }
    }
    // The 41 upserts and the COMMIT were each a kill point; the run after them
    // was not killed.
    EXPECT_EQ(killAt, kKeys + 1 + 1 + 1);
}

// ---------------------------------------------------------------------------
// Bad files are set aside, byte for byte, and a fresh save starts.

TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndAFreshSaveStarts) {
    auto makeSave = [](const std::string& path) {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        store.Set("k", 5);
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::string bytes;
             for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
             WriteBytes(path, bytes);
         }},
        {"a few garbage bytes", [](const std::string& path) { WriteBytes(path, "hello"); }},
        {"wrong columns",
         [](const std::string& path) {
             RawExec(path, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT, note TEXT);"
                           "INSERT INTO kv VALUES('k', 'x', 'y');");
         }},
        {"someone else's database",
         [](const std::string& path) { RawExec(path, "CREATE TABLE players(name TEXT); INSERT INTO players VALUES('k');"); }},
        {"damaged page",
         [&](const std::string& path) {
             makeSave(path);
             {
                 KeyValueStore store;
                 ASSERT_TRUE(store.Open(path));
                 for (int i = 0; i < 400; ++i) store.Set("room.progress.entry." + std::to_string(i), i);
             }
             std::string bytes = ReadBytes(path);
             ASSERT_GE(bytes.size(), 3u * 4096);
             for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(path, bytes);
         }},
        // Damage no read of the table touches: only the integrity check sees it.
        {"damaged free-page list",
         [&](const std::string& path) {
             makeSave(path);
             {
                 KeyValueStore store;
                 ASSERT_TRUE(store.Open(path));
                 for (int i = 0; i < 400; ++i) store.Set("room.progress.entry." + std::to_string(i), i);
             }
             RawExec(path, "DELETE FROM kv WHERE key <> 'k'");
             std::string bytes = ReadBytes(path);
             ASSERT_GE(bytes.size(), 100u);
             uint32_t trunk = 0;
             for (int i = 32; i < 36; ++i) trunk = (trunk << 8) | static_cast<unsigned char>(bytes[i]);
             ASSERT_GT(trunk, 1u);
             ASSERT_LE(trunk * 4096u, bytes.size());
             for (size_t i = (trunk - 1) * 4096u; i < trunk * 4096u; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteBytes(path, bytes);
         }},
        {"wrong columns, changes still in the WAL",
         [](const std::string& path) {
             RawExec(path,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT);"
                     "INSERT INTO kv VALUES('k', 'x');",
                     /*keepWal=*/true);
             ASSERT_TRUE(fs::exists(path + "-wal"));
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ClearLogHistory();
        TempDir dir;
        const std::string path = dir / "save.db";
        c.make(path);
        if (HasFatalFailure()) return;
        const std::string bytes = ReadBytes(path);
        const bool hadWal = fs::exists(path + "-wal");
        const std::string walBytes = hadWal ? ReadBytes(path + "-wal") : "";

        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.Has("k"));
        const std::string moved = store.QuarantinedPath();
        ASSERT_EQ(moved.rfind(path + ".corrupt-", 0), 0u) << moved;
        EXPECT_EQ(ReadBytes(moved), bytes);
        if (hadWal) {
            EXPECT_EQ(ReadBytes(moved + "-wal"), walBytes);
        }
        EXPECT_EQ(LogLinesWith(moved), 1);

        store.Set("fresh", 1);
        store.Close();
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.QuarantinedPath(), "");
        EXPECT_EQ(store.Get("fresh"), 1);
        EXPECT_FALSE(store.Has("k"));
    }
}

// ---------------------------------------------------------------------------
// A disk that misbehaves: the file only ever holds a state the game was in.

// The stone plate case: the plate is placed while the disk is full, then its
// slot is reused once there is room again. Written key by key, the file would
// hold the new slot without the plate's flag: an item lost for good.
TEST_F(KeyValueStoreTest, AFailedWriteNeverLeavesAMixOfStatesInTheFile) {
    using State = KeyValueStore::SaveState;
    FailingDisk disk;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    Contents lastWritten = store.Snapshot();  // the state the file must hold while the disk is full
    const struct {
        const char* name;
        bool full;
        std::function<void()> act;
        State after;
    } steps[] = {
        {"the plate is taken", false, [&] { store.Set("Item1", 6), store.Set("ItemCount", 1), store.Set("GetItemStonePlate", 1); }, State::Saving},
        {"the plate is placed on a full disk", true, [&] { store.Set("Item1", 0), store.Set("ItemCount", 0), store.Set("UseItemStonePlate1", 1); }, State::Failing},
        {"another action, still full", true, [&] { store.Set("OnClickTissue", 1); }, State::Failing},
        {"slot 1 reused with room again", false, [&] { store.Set("Item1", 9), store.Set("ItemCount", 1); }, State::Saving},
        {"an erase on a full disk", true, [&] { store.DeleteAll(), store.Set("Sound_enable", 0); }, State::Failing},
        {"a new game with room again", false, [&] { store.Set("GameStart", 1); }, State::Saving},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        disk.full = step.full;
        const int failedBefore = disk.failedWrites;
        {
            engine::StoreAction action(store);
            step.act();
        }
        EXPECT_EQ(store.State(), step.after);
        EXPECT_EQ(disk.failedWrites > failedBefore, step.full);
        if (!step.full) lastWritten = store.Snapshot();
        EXPECT_EQ(FileRows(path_), lastWritten);
    }
    // A failure left at the end gets a last try when the store closes.
    disk.full = true;
    store.Set("PlayCount", 3);
    EXPECT_EQ(store.State(), State::Failing);
    disk.full = false;
    const Contents last = store.Snapshot();
    store.Close();
    EXPECT_EQ(FileRows(path_), last);
    EXPECT_EQ(LogLinesWith("cannot write"), 3);  // once per run of failures, not per write
}

// A save that can be read but not written (a read-only file, directory or
// mount): the progress is played from, and not a byte on disk changes.
TEST_F(KeyValueStoreTest, ASaveThatCannotBeWrittenIsPlayedFromAndLeftAsItWas) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        store.Set("GameStart", 1);
        store.Set("Item1", 6);
    }
    const std::string bytes = ReadBytes(path_);
    const auto files = FilesIn(dir_.path());
    {
        FailingDisk disk;
        disk.readOnly = true;
        KeyValueStore store;
        EXPECT_TRUE(store.Open(path_));
        EXPECT_EQ(store.State(), KeyValueStore::SaveState::ReadOnly);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(store.Get("GameStart"), 1);
        EXPECT_EQ(store.Get("Item1"), 6);
        store.Set("Item1", 0);  // played on in memory
        store.DeleteAll();
        store.Set("GameStart", 1);
        EXPECT_EQ(store.Get("Item1"), 0);
        store.Close();
    }
    EXPECT_EQ(ReadBytes(path_), bytes);
    EXPECT_EQ(FilesIn(dir_.path()), files);
    EXPECT_EQ(LogLinesWith("not saved"), 0);  // the player is told once, not the log per key
}

// A newer version of the game adds a column, a table or an index: the rows of
// kv are played from, read-only, and the file is kept byte for byte.
TEST_F(KeyValueStoreTest, ASaveOfANewerVersionIsPlayedFromReadOnly) {
    const char* const newer[] = {
        "ALTER TABLE kv ADD COLUMN note TEXT",
        "CREATE TABLE notes(text TEXT)",
        "CREATE INDEX byValue ON kv(value)",
        "CREATE VIEW everything AS SELECT * FROM kv",
        "CREATE TRIGGER t AFTER INSERT ON kv BEGIN UPDATE kv SET value = 0; END",
    };
    for (const char* sql : newer) {
        SCOPED_TRACE(sql);
        TempDir dir;
        const std::string path = dir / "save.db";
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(path));
            store.Set("GameStart", 1);
            store.Set("Item2", 9);
        }
        RawExec(path, sql);
        const std::string bytes = ReadBytes(path);
        const auto files = FilesIn(dir.path());
        KeyValueStore store;
        EXPECT_TRUE(store.Open(path));
        EXPECT_EQ(store.State(), KeyValueStore::SaveState::NewerVersion);
        EXPECT_EQ(store.QuarantinedPath(), "");
        EXPECT_EQ(store.Get("Item2"), 9);
        store.Set("Item2", 0);
        store.Close();
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(FilesIn(dir.path()), files);
    }
}

// Another copy of the game owns the save: this one reads it and writes nothing.
TEST_F(KeyValueStoreTest, AGuestReadsTheSaveAndWritesNothing) {
    KeyValueStore owner;
    ASSERT_TRUE(owner.Open(path_));
    owner.Set("GameStart", 1);
    owner.Set("Item1", 4);
    const Contents saved = owner.Snapshot();

    KeyValueStore guest;
    EXPECT_TRUE(guest.Open(path_, KeyValueStore::Access::Guest));
    EXPECT_EQ(guest.State(), KeyValueStore::SaveState::HeldElsewhere);
    EXPECT_EQ(guest.Snapshot(), saved);
    guest.Set("Item1", 0);
    guest.DeleteAll();
    guest.Close();
    EXPECT_EQ(FileRows(path_), saved);
    owner.Set("Item1", 5);  // the owner writes on as before
    EXPECT_EQ(FileRows(path_), owner.Snapshot());
}

// A second damaged file in the same second must not overwrite the first one
// set aside.
TEST_F(KeyValueStoreTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    WriteBytes(path_, "first garbage");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    // Kept as a copy, because the next Open reports a different path.
    const std::string first = store.QuarantinedPath();
    store.Close();
    WriteBytes(path_, "second garbage");
    ASSERT_TRUE(store.Open(path_));
    const std::string second = store.QuarantinedPath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "first garbage");
    EXPECT_EQ(ReadBytes(second), "second garbage");
}

// A save that is only busy (another copy of the game holds it) is fine: it must
// be left alone, not mistaken for damage.
TEST_F(KeyValueStoreTest, LockedSaveIsLeftUntouched) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        store.Set("k", 5);
    }
    // Taken before the lock is held. With POSIX locks, closing any descriptor of a file drops the
    // locks this process has on it, so reading the file between the lock and the Open attempt
    // could release it.
    const std::string bytes = ReadBytes(path_);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    KeyValueStore store;
    EXPECT_FALSE(store.Open(path_));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.QuarantinedPath(), "");
    EXPECT_EQ(ReadBytes(path_), bytes);
    // Looks at the directory itself, in case a file was moved without QuarantinedPath saying so.
    for (const auto& name : FilesIn(dir_.path())) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode COMMIT does not release the file; closing the connection does. The
    // same store object must then be able to open it after its earlier failure.
    sqlite3_close(holder);
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.Get("k"), 5);
}

TEST_F(KeyValueStoreTest, WithoutAFileTheSessionRunsFromMemory) {
    // SQLite can create a missing file but not a missing directory, so this open must fail, and
    // the store must not create the directory either.
    const std::string path = dir_ / "no-such-dir/save.db";
    KeyValueStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));
    EXPECT_EQ(LogLinesWith(path), 1);

    EXPECT_EQ(store.Get("k", 4), 4);
    EXPECT_FALSE(store.Has("k"));
    store.Set("k", 9);
    store.Set("k", 10);
    store.Set("k", 10);
    store.Set("other", 1);
    EXPECT_TRUE(store.Has("k"));
    EXPECT_EQ(store.Get("k"), 10);
    EXPECT_EQ(store.Get("other"), 1);
    // One line per lost key, not one per Set.
    EXPECT_EQ(LogLinesWith("'k'"), 1);
    EXPECT_EQ(LogLinesWith("'other'"), 1);
}

// The lock of a save, as a second copy of the game meets it: another holder
// (here a lock taken by hand, as the first copy's process would hold it) makes
// the answer HeldElsewhere; once it is gone the save can be owned, and then
// nobody else gets it until it is let go.
TEST(SaveLockTest, OneHolderAtATime) {
    TempDir dir;
    const std::string save = dir / "save.db";
    auto otherCopyLocks = [&] {
        const int fd = open((save + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0);
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        close(fd);
        return -1;
    };
    const int other = otherCopyLocks();
    ASSERT_GE(other, 0);
    EXPECT_EQ(engine::LockSave(save), engine::SaveLockResult::HeldElsewhere);
    close(other);
    EXPECT_EQ(engine::LockSave(save), engine::SaveLockResult::Owned);
    EXPECT_EQ(engine::LockSave(save), engine::SaveLockResult::Owned);  // asked again by the owner
    EXPECT_EQ(otherCopyLocks(), -1);
    engine::UnlockSave(save);
    const int again = otherCopyLocks();
    EXPECT_GE(again, 0);
    if (again >= 0) close(again);
}

}  // namespace
