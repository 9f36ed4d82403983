#pragma once
// A print server of the test's own: cupsd with its configuration, spool, logs and socket in a
// temporary folder, and one queue that writes each job into a file there. CUPS_SERVER points
// every CUPS client of this process (Qt Print Support, lpadmin, lpstat) at its socket, so the
// machine's own print service is never asked.

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtGlobal>
#include <chrono>
#include <functional>

namespace tessar::test {

class PrivateCups {
public:
    static constexpr const char* kQueue = "sheets";

    // Starts the server and sets up the queue, the default when `makeDefault`. ok() tells.
    explicit PrivateCups(bool makeDefault = true) {
        const QDir root(m_dir.path());
        for (const char* folder : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out"})
            root.mkpath(QString::fromLatin1(folder));
        // A server started as root runs its filters as an unprivileged user: let it in.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther);
        const QString filter = root.filePath(QStringLiteral("passthrough"));
        write(QStringLiteral("passthrough"),
              "#!/bin/sh\n# Passes the job's document on unchanged.\n"
              "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
        QFile::setPermissions(filter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
        QFile ppd(QStringLiteral(TESSAR_TEST_DATA "/sheet_file.ppd"));
        if (!ppd.open(QIODevice::ReadOnly)) return;
        write(QStringLiteral("sheet_file.ppd"),
              ppd.readAll().replace("@PASSTHROUGH@", filter.toUtf8()));
        m_socket = root.filePath(QStringLiteral("cups.sock"));
        write(QStringLiteral("conf/cupsd.conf"),
              "Listen " + m_socket.toUtf8() +
                  "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                  // Keep the job documents and the completed jobs, for the test to read.
                  "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n"
                  "</Policy>\n");
        const QByteArray base = m_dir.path().toUtf8();
        write(QStringLiteral("conf/cups-files.conf"),
              "ServerRoot " + base + "/conf\nRequestRoot " + base + "/spool\nTempDir " + base +
                  "/spool/tmp\nCacheDir " + base + "/cache\nStateDir " + base +
                  "/state\nErrorLog " + base + "/log/error_log\nAccessLog " + base +
                  "/log/access_log\nPageLog " + base +
                  "/log/page_log\n"
                  // A queue may write to a file only with this.
                  "FileDevice Yes\n");
        qputenv("CUPS_SERVER", m_socket.toUtf8());
        // libcups keeps the server it first used, and its connection: let it read the
        // variable again, so that one process can run several servers one after another.
        cupsSetServer(nullptr);

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(QStringLiteral("cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"),
                       root.filePath(QStringLiteral("conf/cupsd.conf")), QStringLiteral("-s"),
                       root.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!m_cupsd.waitForStarted(5000)) return;
        if (!waitFor([] { return schedulerRunning(); })) return;
        if (!run(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), QString::fromLatin1(kQueue), QStringLiteral("-E"),
                  QStringLiteral("-v"), QStringLiteral("file://") + outputFile(),
                  QStringLiteral("-P"), root.filePath(QStringLiteral("sheet_file.ppd"))}))
            return;
        if (makeDefault &&
            !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QString::fromLatin1(kQueue)}))
            return;
        m_ok = true;
    }

    ~PrivateCups() {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(3000)) m_cupsd.kill();
        m_cupsd.waitForFinished(1000);
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    bool ok() const { return m_ok; }
    QString outputFile() const { return m_dir.filePath(QStringLiteral("out/sheet.pdf")); }
    QString log() const {
        QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The queue's completed jobs, as lpstat lists them.
    int completedJobs() { return jobs(QStringLiteral("completed")); }
    // Every job the queue took, finished or not.
    int allJobs() { return jobs(QStringLiteral("all")); }

    // The queue refuses new jobs from now on, giving `reason` (cupsreject).
    bool reject(const QString& reason) {
        return run(QStringLiteral("cupsreject"),
                   {QStringLiteral("-r"), reason, QString::fromLatin1(kQueue)});
    }

    // Waits until `count` jobs have completed; false after a few seconds without.
    bool waitForCompletedJobs(int count) {
        return waitFor([&] { return completedJobs() >= count; });
    }

    // The document of job `id` as the queue received it (kept by PreserveJobFiles).
    QString jobDocument(int id) const {
        return m_dir.filePath(QStringLiteral("spool/d%1-001").arg(id, 5, 10, QLatin1Char('0')));
    }

private:
    int jobs(const QString& which) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o"),
                                                QString::fromLatin1(kQueue)});
        if (!lpstat.waitForFinished(5000)) return -1;
        return static_cast<int>(lpstat.readAllStandardOutput().count('\n'));
    }

    static bool run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // lpstat -r succeeds either way; only its words tell.
    static bool schedulerRunning() {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        return lpstat.waitForFinished(5000) &&
               lpstat.readAllStandardOutput().trimmed() == "scheduler is running";
    }

    static bool waitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            QThread::msleep(50);
        }
        return false;
    }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }

    // No blank in the path: a device URI cannot carry one.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/tessar-cups-XXXXXX")};
    QString m_socket;
    QProcess m_cupsd;
    bool m_ok = false;
};

}  // namespace tessar::test
