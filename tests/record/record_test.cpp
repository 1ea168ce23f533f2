// The record against both back ends: an SQLite file, and the PostgreSQL
// server scripts/test.sh starts (PORTIQA_TEST_PG); without that server the
// PostgreSQL cases show as skipped.
#include "record/record.h"
#include "record/record_store.h"
#include "record/site_list.h"
#include "numbers/number_table.h"
#include "numbers/subscriber.h"
#include "base/string_grid.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace portiqa;

namespace {

struct RecordTest : ::testing::TestWithParam<std::string> {
    QTemporaryDir dir;
    QString location;

    void SetUp() override {
        if (GetParam() == "postgresql") {
            location = qEnvironmentVariable("PORTIQA_TEST_PG");
            if (location.isEmpty()) GTEST_SKIP() << "no PostgreSQL test server (bash scripts/test.sh starts one)";
            Sql("DROP TABLE IF EXISTS site_reports, site_modules, site_numbers, sites, people, units, journal, snapshots, contents, modules, meta CASCADE");
        } else {
            location = dir.filePath("record.sqlite");
        }
    }
    std::unique_ptr<TRecord> Open() {
        QString error;
        auto r = TRecord::Open(location, error);
        EXPECT_TRUE(r) << error.toStdString();
        return r;
    }
    // A connection of the test's own to the record.
    QSqlDatabase Side(const QString& name) {
        QSqlDatabase db;
        if (GetParam() == "postgresql") {
            const QUrl url(location);
            db = QSqlDatabase::addDatabase("QPSQL", name);
            // A socket folder (?host=) on Linux, a TCP address (the Windows tests).
            const QString socket = QUrlQuery(url).queryItemValue("host");
            db.setHostName(socket.isEmpty() ? url.host() : socket);
            if (url.port() > 0) db.setPort(url.port());
            db.setUserName(url.userName());
            db.setDatabaseName(url.path().mid(1));
        } else {
            db = QSqlDatabase::addDatabase("QSQLITE", name);
            db.setDatabaseName(location);
        }
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    }
    // A statement on that connection; the first column of the first row.
    QVariant Sql(const QString& statement) {
        QVariant result;
        {
            QSqlQuery q(Side("test-side"));
            EXPECT_TRUE(q.exec(statement)) << q.lastError().text().toStdString();
            if (q.next()) result = q.value(0);
        }
        QSqlDatabase::removeDatabase("test-side");
        return result;
    }
};

TModulePages Pages(char settings, char numbers) {
    return {QByteArray(512, settings), numbers ? QByteArray(375 * 256, numbers) : QByteArray(), {}};
}

TEST_P(RecordTest, ModulesSnapshotsAndWritesAreKeptAndEqualContentIsStoredOnce) {
    QString error;
    qint64 gate = 0, snapshotBefore = 0;
    {
        auto r = Open();
        ASSERT_TRUE(r);
        const auto id = r->TouchModule({"+79161234567", "A1B2", "ttyUSB0", 1}, error);
        ASSERT_TRUE(id) << error.toStdString();
        gate = *id;
        EXPECT_EQ(r->TouchModule({"79161234567", "", "ttyUSB1", 7}, error), gate) << "the same SIM number";
        const auto blank1 = r->TouchModule({"", "", "ttyUSB0", 1}, error), blank2 = r->TouchModule({"", "", "ttyUSB0", 2}, error);
        ASSERT_TRUE(blank1 && blank2);
        EXPECT_NE(*blank1, *blank2) << "modules without a SIM number are never taken for one another";
        ASSERT_TRUE(r->NameModule(gate, "Ворота, Лесная 5", error)) << error.toStdString();

        snapshotBefore = *r->AddSnapshot(gate, "read", Pages('a', 'b'), error);
        ASSERT_TRUE(r->AddSnapshot(gate, "read", Pages('a', 'b'), error));
        ASSERT_TRUE(r->AddSnapshot(gate, "save", Pages('a', 'c'), error));
        const auto entry = r->BeginWrite({0, gate, {}, {}, "numbers", "изменено: 1", "/tmp/n.csv", "abc", {}, {}, {}, {}, {}, 0, 0, {}}, error);
        ASSERT_TRUE(entry) << error.toStdString();
        ASSERT_TRUE(r->EndWrite(*entry, "done", "сохранено\rстраниц: 2", 3, 2, error));  // written and verified apart
        EXPECT_FALSE(r->EndWrite(*entry + 100, "done", "", 0, 0, error)) << "an outcome must land on its entry";
        EXPECT_FALSE(error.isEmpty());
        error.clear();
        ASSERT_TRUE(r->BeginWrite({0, gate, {}, {}, "settings", "строка 16: 24 → 12", {}, {}, {}, {}, {}, {}, {}, 0, 0, {}}, error));
    }
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM contents").toInt(), 3) << "settings once, two number lists";

    auto r = Open();  // another program, later
    ASSERT_TRUE(r);
    for (const QString& what : {QString("Ворота, Лесная 5"), QString("+79161234567"), QString::number(gate)}) {
        const auto m = r->FindModule(what, error);
        ASSERT_TRUE(m) << what.toStdString();
        EXPECT_EQ(m->id, gate);
        EXPECT_EQ(m->bridgeSerial, "");
    }
    EXPECT_FALSE(r->FindModule("+70000000000", error));
    EXPECT_EQ(r->Modules(error).size(), 3);
    const QList<TSnapshot> snapshots = r->Snapshots(gate, 10, error);
    ASSERT_EQ(snapshots.size(), 3);
    EXPECT_EQ(snapshots[0].kind, "save");
    EXPECT_EQ(snapshots[0].areas, QStringList({"settings", "numbers"}));
    const auto before = r->Snapshot(snapshotBefore, error);
    ASSERT_TRUE(before) << error.toStdString();
    EXPECT_EQ(before->pages.numbers, QByteArray(375 * 256, 'b'));
    EXPECT_EQ(r->Known(gate, error).numbers, QByteArray(375 * 256, 'c'));
    EXPECT_EQ(r->Latest(gate, "numbers", before->takenAt.addYears(-1), error), std::nullopt);
    const QList<TJournalEntry> writes = r->Journal(gate, 10, error);
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].outcome, "") << "a write that never ended says so";
    EXPECT_EQ(writes[1].outcome, "done");
    EXPECT_EQ(writes[1].intent, "изменено: 1");
    EXPECT_EQ(writes[1].message, "сохранено\rстраниц: 2");
    EXPECT_EQ(writes[1].pagesWritten, 3);
    EXPECT_EQ(writes[1].pagesVerified, 2);
    EXPECT_EQ(writes[1].file, "/tmp/n.csv");
}

TEST_P(RecordTest, TwoWritersAtOnceLoseNothing) {
    QString error;
    qint64 gate = 0;
    {
        auto r = Open();
        ASSERT_TRUE(r);
        gate = *r->TouchModule({"+79161234567", "", "", 1}, error);
    }
    auto writer = [&](char tag, int* ok) {
        QString e;
        auto r = TRecord::Open(location, e);
        if (!r) return;
        for (int i = 0; i < 25; ++i) {
            const bool wrote = r->AddSnapshot(gate, "read", Pages(tag, char(i + 1)), e) &&
                               r->BeginWrite({0, gate, {}, {}, "numbers", "x", {}, {}, {}, {}, {}, {}, {}, 0, 0, {}}, e);
            if (wrote) ++*ok;
        }
    };
    int a = 0, b = 0;
    std::thread first(writer, 'x', &a), second(writer, 'y', &b);
    first.join();
    second.join();
    EXPECT_EQ(a + b, 50);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM snapshots").toInt(), 50);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM journal").toInt(), 50);
}

// Two stations asking for the same units at once: each unit goes to one.
// A unit given back after a failure is taken again; one done or in doubt
// only after the operator releases it (done never).
TEST_P(RecordTest, AProvisioningUnitIsHeldByOneStationAtATime) {
    { ASSERT_TRUE(Open()); }
    std::vector<int> winners(20, 0);
    auto station = [&](const char* port, int* claimed) {
        QString e;
        auto r = TRecord::Open(location, e);
        if (!r) return;
        for (int i = 0; i < 20; ++i)
            if (r->ClaimUnit("estate", QStringLiteral("house-%1").arg(i), port, "", "", e)) {
                ++*claimed;
                ++winners[i];
            }
    };
    int a = 0, b = 0;
    std::thread first(station, "/dev/ttyUSB0", &a), second(station, "/dev/ttyUSB1", &b);
    first.join();
    second.join();
    EXPECT_EQ(a + b, 20);
    EXPECT_EQ(std::count(winners.begin(), winners.end(), 1), 20);

    auto r = Open();
    QString error;
    ASSERT_TRUE(r->SetUnitState("estate", "house-0", "free", "module pulled out", error)) << error.toStdString();
    ASSERT_TRUE(r->SetUnitState("estate", "house-1", "done", "", error));
    ASSERT_TRUE(r->SetUnitState("estate", "house-2", "doubt", "PIN save unanswered", error));
    EXPECT_TRUE(r->ClaimUnit("estate", "house-0", "/dev/ttyUSB2", "A1", "9f86d081884c7d65", error));
    EXPECT_TRUE(r->ClaimUnit("other-estate", "house-1", "/dev/ttyUSB2", "", "", error)) << "batches are apart";
    for (const char* held : {"house-1", "house-2", "house-3"}) {
        EXPECT_FALSE(r->ClaimUnit("estate", held, "/dev/ttyUSB2", "", "", error)) << held;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    EXPECT_FALSE(r->ReleaseUnit("estate", "house-1", error)) << "a done unit stays done";
    EXPECT_TRUE(r->ReleaseUnit("estate", "house-2", error)) << error.toStdString();
    EXPECT_TRUE(r->ClaimUnit("estate", "house-2", "/dev/ttyUSB2", "", "", error));
    const QList<TUnitEntry> units = r->Units("estate", error);
    ASSERT_EQ(units.size(), 20);
    EXPECT_EQ(units[0].unit, "house-0");
    EXPECT_EQ(units[0].port, "/dev/ttyUSB2");
    EXPECT_EQ(units[0].serial, "A1");
    EXPECT_EQ(units[0].fingerprint, "9f86d081884c7d65");
    EXPECT_EQ(units[0].state, "started");
}

// Another program holds the record's write lock: a caller that waits
// 50 ms is told at once that the record does not answer, and so is every
// caller while it is late; the unit it asked for is given back when the
// lock goes, so nothing stays held in the name of a caller that gave up.
TEST_P(RecordTest, ACallerThatStopsWaitingLeavesNothingHeldInItsName) {
    auto r = Open();
    ASSERT_TRUE(r);
    QString error;
    {
        QSqlDatabase holder = Side("holder");
        QSqlQuery lock(holder);
        ASSERT_TRUE(GetParam() == "postgresql" ? lock.exec("BEGIN") && lock.exec("LOCK TABLE units IN ACCESS EXCLUSIVE MODE")
                                               : lock.exec("BEGIN IMMEDIATE"));
        r->SetPatience(std::chrono::milliseconds(50));
        EXPECT_FALSE(r->ClaimUnit("estate", "house-0", "/dev/ttyUSB0", "", "", error));
        EXPECT_TRUE(error.contains("не отвечает")) << error.toStdString();
        EXPECT_TRUE(r->Late());
        error.clear();
        EXPECT_TRUE(r->Modules(error).isEmpty());
        EXPECT_TRUE(error.contains("не отвечает")) << "a late record answers nobody";
        ASSERT_TRUE(lock.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase("holder");
    // Waiting as long as it takes: behind everything queued before.
    r->SetPatience(std::chrono::milliseconds(0));
    const QList<TUnitEntry> units = r->Units("estate", error);
    ASSERT_EQ(units.size(), 1) << error.toStdString();
    EXPECT_EQ(units[0].state, "free");
    EXPECT_FALSE(r->Late());
}

TEST_P(RecordTest, ARecordOfANewerProgramOrAPasswordInTheAddressIsRefused) {
    { ASSERT_TRUE(Open()); }
    Sql("UPDATE meta SET value = '99' WHERE key = 'schema_version'");
    QString error;
    EXPECT_FALSE(TRecord::Open(location, error));
    EXPECT_TRUE(error.contains("схема 99")) << error.toStdString();
    EXPECT_FALSE(TRecord::Open("postgresql://user:secret@localhost/db", error));
    EXPECT_TRUE(error.contains("PGPASSWORD")) << error.toStdString();
    EXPECT_FALSE(TRecord::Open(dir.path(), error)) << "a folder is no record";
}

// A record of the version before is migrated from its own version: its
// rows stay, and the client keys it lacked are there after.
TEST_P(RecordTest, AnOlderRecordIsMigratedFromItsOwnVersion) {
    QString error;
    qint64 gate = 0;
    {
        auto r = Open();
        ASSERT_TRUE(r);
        gate = *r->TouchModule({"+79161234567", "", "", 1}, error);
        ASSERT_TRUE(r->BeginWrite({0, gate, {}, {}, "numbers", "x", {}, {}, {}, {}, {}, {}, {}, 0, 0, {}}, error));
    }
    // Version 5 had no module addresses nor reports, 4 no write targets either; 3 no client keys either.
    for (const int version : {5, 4, 3}) {
        Sql("DROP TABLE site_reports");
        Sql("ALTER TABLE site_modules DROP COLUMN address");
        if (version == 5) {
            Sql(QString("UPDATE meta SET value = '5' WHERE key = 'schema_version'"));
            ASSERT_TRUE(Open());
            EXPECT_EQ(Sql("SELECT COUNT(*) FROM site_modules WHERE address = ''").toInt(), 0);  // the column is there
            continue;
        }
        Sql("ALTER TABLE journal DROP COLUMN target");
        Sql("ALTER TABLE journal DROP COLUMN after_snapshot");
        if (version == 3)
            for (const char* table : {"journal", "snapshots"}) {
                Sql(QString("DROP INDEX %1_by_client_key").arg(table));
                Sql(QString("ALTER TABLE %1 DROP COLUMN client_key").arg(table));
            }
        Sql(QString("UPDATE meta SET value = '%1' WHERE key = 'schema_version'").arg(version));
        auto r = Open();
        ASSERT_TRUE(r) << version << ": a migration from the first version would fail on the tables that are there";
        EXPECT_EQ(Sql("SELECT value FROM meta WHERE key = 'schema_version'").toInt(), TRecord::kSchemaVersion);
        EXPECT_EQ(r->Journal(gate, 10, error).size(), version == 4 ? 1 : 2);
        ASSERT_TRUE(r->BeginWrite({0, gate, {}, {}, "numbers", "y", {}, {}, {}, {}, {}, {}, {}, 0, 0, "0:ab"}, error))
            << error.toStdString();
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM journal WHERE client_key IS NOT NULL").toInt(), version == 4 ? 2 : 1);
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM journal WHERE target = '0:ab'").toInt(), 1);
    }
}

// A write whose outcome was never kept is completed from the first later
// snapshot that shows every page it meant to write: done when they are all
// there, failed with the count when not; earlier snapshots, and those of
// other areas, tell nothing.
TEST_P(RecordTest, AnUnfinishedWriteIsCompletedFromTheModulesNextRead) {
    QString error;
    auto r = Open();
    ASSERT_TRUE(r);
    const qint64 gate = *r->TouchModule({"+79161234567", "", "", 1}, error);
    const QString target = WriteTarget({{0x000, QByteArray(256, 's')}, {0x100, QByteArray(256, 't')}});
    ASSERT_TRUE(r->AddSnapshot(gate, "read", {QByteArray(256, 's') + QByteArray(256, 't'), {}, {}}, error));  // before
    const auto done = r->BeginWrite({0, gate, {}, {}, "settings", "a", {}, {}, {}, {}, {}, {}, {}, 0, 0, target}, error);
    const auto cut = r->BeginWrite({0, gate, {}, {}, "settings", "b", {}, {}, {}, {}, {}, {}, {}, 0, 0, target}, error);
    ASSERT_TRUE(done && cut) << error.toStdString();
    EXPECT_EQ(r->CompleteUnfinished(gate, error), 0) << "nothing read since";
    ASSERT_TRUE(r->AddSnapshot(gate, "read", {{}, QByteArray(375 * 256, 'n'), {}}, error));  // another area
    EXPECT_EQ(r->CompleteUnfinished(gate, error), 0);
    ASSERT_TRUE(r->AddSnapshot(gate, "read", {QByteArray(256, 's') + QByteArray(256, 'x'), {}, {}}, error));
    EXPECT_EQ(r->CompleteUnfinished(gate, error), 2) << error.toStdString();
    for (const TJournalEntry& e : r->Journal(gate, 10, error)) {
        EXPECT_EQ(e.outcome, "failed") << e.id;
        EXPECT_EQ(e.pagesVerified, 1);
        EXPECT_TRUE(e.message.contains("совпадают 1 из 2")) << e.message.toStdString();
    }
    const auto later = r->BeginWrite({0, gate, {}, {}, "settings", "c", {}, {}, {}, {}, {}, {}, {}, 0, 0, target}, error);
    ASSERT_TRUE(r->AddSnapshot(gate, "read", {QByteArray(256, 's') + QByteArray(256, 't'), {}, {}}, error));
    EXPECT_EQ(r->CompleteUnfinished(gate, error), 1);
    EXPECT_EQ(r->Journal(gate, 1, error).value(0).id, *later);
    EXPECT_EQ(r->Journal(gate, 1, error).value(0).outcome, "done");
    EXPECT_EQ(r->CompleteUnfinished(gate, error), 0) << "a finished entry stays as it is";
}

// Two names that differ only past the limit never become one: a site's or
// a module's name over it is refused, naming the limit, and a longer name
// finds nothing.
TEST_P(RecordTest, ANameOverItsLimitIsRefusedNeverCut) {
    auto r = Open();
    ASSERT_TRUE(r);
    QString error;
    const QString stem(58, u'n');
    ASSERT_TRUE(r->SetSiteList(stem + "-a", 0, {}, error)) << error.toStdString();
    EXPECT_FALSE(r->SetSiteList(stem + "-a1", 0, {}, error));
    EXPECT_TRUE(error.contains("60")) << error.toStdString();
    EXPECT_FALSE(r->FindSite(stem + "-a1", error));
    EXPECT_EQ(r->Sites(error).size(), 1);
    const qint64 gate = *r->TouchModule({"+79161234567", "", "", 1}, error);
    EXPECT_FALSE(r->NameModule(gate, QString(61, u'm'), error));
    EXPECT_TRUE(r->NameModule(gate, QString(60, u'm'), error)) << error.toStdString();
}

// Four programs saving one site's list at once: each save waits for the
// one before it, none fails, and the list is one of theirs, whole.
TEST_P(RecordTest, ConcurrentSavesOfOneSiteListAllLand) {
    ASSERT_TRUE(Open());
    std::atomic<int> failed{0};
    std::vector<std::thread> programs;
    for (int p = 0; p < 4; ++p)
        programs.emplace_back([&, p] {
            QString error;
            auto r = TRecord::Open(location, error);
            if (!r) return void(++failed);
            for (int i = 0; i < 10; ++i) {
                QList<TSiteEntry> list;
                for (int n = 0; n < 30; ++n) {
                    TSiteEntry e;
                    e.number = QStringLiteral("+7916%1%2").arg(p).arg(n, 6, 10, QChar('0'));
                    e.unrestricted = true;
                    list << e;
                }
                if (!r->SetSiteList("Лесная 5", 0, list, error)) {
                    ADD_FAILURE() << error.toStdString();
                    ++failed;
                }
            }
        });
    for (std::thread& t : programs) t.join();
    EXPECT_EQ(failed, 0);
    QString error;
    auto r = Open();
    const auto site = r->FindSite("Лесная 5", error);
    ASSERT_TRUE(site);
    EXPECT_EQ(site->revision, 40);
    EXPECT_EQ(r->SiteList(site->id, error).size(), 30);
}

// The server drops the connection between a write's intent and its outcome
// (a restart, a broken network): the outcome still reaches the record.
struct SharedRecordTest : RecordTest {};

TEST_P(SharedRecordTest, ADroppedConnectionIsOpenedAgain) {
    QString error;
    auto r = Open();
    ASSERT_TRUE(r);
    const qint64 gate = *r->TouchModule({"+79161234567", "", "", 1}, error);
    const auto entry = r->BeginWrite({0, gate, {}, {}, "numbers", "x", {}, {}, {}, {}, {}, {}, {}, 0, 0, {}}, error);
    ASSERT_TRUE(entry);
    Sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND datname = current_database()");
    EXPECT_TRUE(r->EndWrite(*entry, "done", "ok", 3, 3, error)) << error.toStdString();
    EXPECT_EQ(r->Journal(gate, 1, error).value(0).outcome, "done");
}

// The connection drops between a commit and its acknowledgement: the try
// made again under the same client key finds the row of the first, so a
// snapshot and an intent are each kept once (never a second, unfinished one).
TEST_P(SharedRecordTest, ARowWhoseCommitWentUnacknowledgedIsKeptOnce) {
    QString error;
    auto store = TRecordStore::Open(location, error);
    ASSERT_TRUE(store) << error.toStdString();
    const qint64 gate = *store->TouchModule({"+79161234567", "", "", 1}, error);
    int commits = 0;
    store->afterCommit = [&] {
        if (commits++ == 0)
            Sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND datname = current_database()");
    };
    const auto snapshot = store->AddSnapshot(gate, "read", {QByteArray(512, 'a'), {}, {}}, error);
    ASSERT_TRUE(snapshot) << error.toStdString();
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM snapshots").toInt(), 1);
    EXPECT_EQ(Sql("SELECT id FROM snapshots").toLongLong(), *snapshot);
    commits = 0;
    const auto entry = store->BeginWrite({0, gate, {}, {}, "numbers", "x", {}, {}, {}, {}, {}, {}, {}, 0, 0, {}}, error);
    ASSERT_TRUE(entry) << error.toStdString();
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM journal").toInt(), 1);
    EXPECT_EQ(Sql("SELECT id FROM journal").toLongLong(), *entry);
}

#ifndef _WIN32
// The record file is its user's alone: a new one 0600 in a folder made 0700,
// a looser one narrowed with a word, a link to another user's file refused;
// one damaged after an unclean end is refused, naming the copy kept of it.
TEST(RecordFile, IsTheUsersAloneAndADamagedOneNamesTheWayBack) {
    QTemporaryDir dir;
    QString error;
    const QString fresh = dir.filePath("new/record.sqlite");
    ASSERT_TRUE(TRecord::Open(fresh, error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(fresh).permissions() & 0x0077, 0) << "0600";
    EXPECT_EQ(QFile::permissions(dir.filePath("new")) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0) << "0700";
    EXPECT_TRUE(QFileInfo::exists(fresh + ".last-good"));
    EXPECT_EQ(QFileInfo(fresh + ".last-good").permissions() & 0x0077, 0) << "the copy holds PINs and numbers too: 0600";

    const QString loose = dir.filePath("loose.sqlite");
    { QFile f(loose); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    ASSERT_EQ(::chmod(QFile::encodeName(loose).constData(), 0644), 0);
    auto r = TRecord::Open(loose, error);
    ASSERT_TRUE(r) << error.toStdString();
    EXPECT_TRUE(r->Notice().contains("0600")) << r->Notice().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(loose).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    r.reset();

    // Another user's file: one made and given away (as root), else a system file.
    QString other = "/etc/passwd";
    if (::geteuid() == 0) {
        other = dir.filePath("theirs.sqlite");
        { QFile f(other); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
        ASSERT_EQ(::chown(QFile::encodeName(other).constData(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &before), 0);
    ASSERT_TRUE(QFile::link(other, dir.filePath("link.sqlite")));
    EXPECT_FALSE(TRecord::Open(dir.filePath("link.sqlite"), error));
    EXPECT_TRUE(error.contains("другого пользователя")) << error.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "never touched";

    // Damaged, with a write-ahead log left behind: refused, the copy named.
    QFile f(fresh);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    ASSERT_GT(size, 8192);
    f.seek(4096);
    f.write(QByteArray(int(size - 4096), '\x5a'));
    f.close();
    QFile wal(fresh + "-wal");
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.write(QByteArray(64, '\x01'));
    wal.close();
    EXPECT_FALSE(TRecord::Open(fresh, error));
    EXPECT_TRUE(error.contains("повреждён") && error.contains(".last-good")) << error.toStdString();
}
#endif

#ifndef _WIN32
// A record damaged while no program had it open: found at the next open
// when its check is due (no good copy younger than a day), or by the first
// statement that meets the damage; either way refused with the way back,
// and the last good copy put back in its place, private, the damaged file
// kept beside it.
TEST(RecordFile, ADamagedRecordIsRefusedUntilItsLastGoodCopyIsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("record.sqlite");
    QString error;
    {
        auto r = TRecord::Open(path, error);
        ASSERT_TRUE(r) << error.toStdString();
        const qint64 gate = *r->TouchModule({"+79161234567", "", "", 1}, error);
        for (char c = 'a'; c < 'm'; ++c) ASSERT_TRUE(r->AddSnapshot(gate, "read", Pages(c, c), error));
    }
    const auto damage = [&](qint64 at, int size) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), at + size);
        f.seek(at);
        f.write(QByteArray(size, '\0'));
    };
    const auto age = [&](int days) {
        QFile copy(path + ".last-good");
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime));
    };
    age(2);
    ASSERT_TRUE(TRecord::Open(path, error)) << "checked whole: a new copy, with the module";
    const QByteArray whole = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    damage(4096 * 2, 4096);  // a page in the middle: found by the check
    age(2);
    EXPECT_FALSE(TRecord::Open(path, error));
    EXPECT_TRUE(TRecord::IsDamage(error)) << error.toStdString();
    { QFile f(path); f.open(QIODevice::WriteOnly); f.write(whole); }
    age(0);
    damage(0, 100);  // the header: the first statement meets it, the check not due
    EXPECT_FALSE(TRecord::Open(path, error));
    EXPECT_TRUE(TRecord::IsDamage(error)) << error.toStdString();

    ASSERT_TRUE(TRecord::RestoreLastGood(path, error)) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({"record.sqlite.damaged-*"}).size(), 1);
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0) << "0600";
    auto r = TRecord::Open(path, error);
    ASSERT_TRUE(r) << error.toStdString();
    EXPECT_EQ(r->Modules(error).size(), 1);
}
#endif

INSTANTIATE_TEST_SUITE_P(Backends, RecordTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& p) { return p.param; });
INSTANTIATE_TEST_SUITE_P(Backends, SharedRecordTest, ::testing::Values("postgresql"),
                         [](const auto& p) { return p.param; });

} // namespace

// A number a module leaves out is left out of its list in any spelling,
// whatever the country given: the list's own numbers say theirs.
TEST(SiteList, AnExclusionInAnotherSpellingHoldsUnderEveryRegion) {
    using T = TNumberTable;
    QList<TSiteEntry> entries;
    for (const char* n : {"+79161110001", "+79161110002", "89161110003"}) entries << TSiteEntry{n, true, {}, {}, {}, {}, 0};
    TSiteModule module;
    module.moduleId = 1;
    module.excluded = {"89161110001", "+79161110003"};
    for (const char* region : {"", "+7", "DE", "+44", "+375"}) {
        TStringGrid grid(T::kCols, T::kRecords + 1);
        QString error;
        ASSERT_TRUE(SiteListInto(entries, module, *TNumberCountry::Parse(region), grid, error)) << error.toStdString();
        EXPECT_EQ(grid.Cells(T::kNumber, 1), "+79161110002") << region;
        EXPECT_EQ(grid.Cells(T::kNumber, 2), "") << region;
    }
    // A list without a country of its own keeps the given region's rule alone.
    EXPECT_EQ(TNumberCountry::OfNumbers({"+79161110001", "+375291234567", "+4930123456"}).Known(), false);
    EXPECT_EQ(TNumberCountry::OfNumbers({"+375291234567", "80291234567"}).code, "375");
}
