#pragma once

#include <QString>

class QLabel;

// Shows the picture of the file stretched to the box, decoded at the box's
// size. An empty path, or a file that cannot be read as a picture, leaves
// the box empty.
void ShowPicture(QLabel* box, const QString& path);
