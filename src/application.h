// The program's identity: the title of its standard error box, and its icon.
#pragma once

#include <QIcon>
#include <QString>

namespace cantester {

// The program file's name cut at its first ".", its first letter in upper case
// and every letter after it in lower case:
//   "cantester" -> "Cantester"   "CANTESTER.EXE" -> "Cantester"   ".x" -> ""
QString titleForProgramFile(const QString &fileName);

// titleForProgramFile of the running program.
QString applicationTitle();

// 32 x 32 in 16 colours.
QIcon programIcon();

}  // namespace cantester
