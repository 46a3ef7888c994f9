/*
 * Derives the title from the running executable's file name and loads the icon from the resources
 * built into the program.
 */
#include "application.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cantester {

QString titleForProgramFile(const QString &fileName) {
    // A name without a dot is kept whole.
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty()) return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString applicationTitle() {
    return titleForProgramFile(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QIcon programIcon() {
    return QIcon(QStringLiteral(":/cantester.png"));
}

}  // namespace cantester
