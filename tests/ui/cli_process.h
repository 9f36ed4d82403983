#pragma once
// Runs the real tessar-cli as a child process and keeps its status and what it wrote.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace tessar::test {

struct CliRun {
    int status = -1;  // -1 when it did not end by itself within 30 s or died of a signal
    QString out;
    QString err;
};

// Runs `tessar-cli ARGS`; `prepare` sets the child up before it starts.
inline CliRun runCli(const QStringList& args, const std::function<void(QProcess&)>& prepare = {}) {
    QProcess cli;
    if (prepare) prepare(cli);
    cli.start(QStringLiteral(TESSAR_CLI), args);
    CliRun run;
    if (!cli.waitForFinished(30000)) return run;
    run.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

}  // namespace tessar::test
