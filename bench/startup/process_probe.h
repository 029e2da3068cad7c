#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <optional>

// One start of a program that says "first-frame" when its window is on screen.
struct StartFigures {
    double firstFrameMs = 0; // from starting the process to that line
    double residentMb = 0;   // resident memory 3 s after it
    QByteArray said;         // what it wrote on standard output until then
};

// Starts `program` with `environment`, reads its figures and kills it; nothing when it never
// showed a frame within 60 s.
std::optional<StartFigures> measureStart(const QString& program,
                                         const QProcessEnvironment& environment);
