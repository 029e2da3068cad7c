// mirelo-box: looks into and edits the boxes of the local store, for people debugging their data.
#include "commands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = runCommand(app.arguments().mid(1), {out, err});
    out.flush();
    err.flush();
    return code;
}
