#pragma once

#include <QCompleter>
#include <QObject>
#include <QStringListModel>
#include <functional>

class QLineEdit;

namespace plovik {

class RecentKeys;

// The recent keys in a list under the search box, those that begin with what the box holds. The
// list takes Up, Down, Enter and Escape while it is open and lets the box have every other key,
// so that typing goes on and narrows the list.
class RecentKeysPopup : public QObject {
  public:
    // `chosen` is called once a key from the list is in the box.
    RecentKeysPopup(QLineEdit& box, const RecentKeys& keys, std::function<void()> chosen);

    // Opens nothing when no key fits.
    void open();
    // After an edit of the box: an open list follows it, and closes when no key fits any more.
    void follow();
    void close();
    bool isOpen() const;

  private:
    bool fill();

    QLineEdit& box_;
    const RecentKeys& keys_;
    QStringListModel model_;
    QCompleter completer_;
};

}  // namespace plovik
