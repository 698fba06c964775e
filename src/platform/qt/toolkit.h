// Conversions between the program's byte strings (UTF-8 on Linux) and Qt's
// texts, and whether the toolkit session is open.
#pragma once

#include <QString>

#include <string>

namespace orvik::platform::qt {

// Whether a ToolkitSession holds the QApplication now.
bool toolkit_ready();

inline QString to_qstring(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string from_qstring(const QString& text) { return text.toUtf8().toStdString(); }
inline QString to_qstring(const std::u16string& text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace orvik::platform::qt
