#include "controls/check_caption.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace velmora {
namespace {

class CaptionClick : public QObject {
 public:
  CaptionClick(QLabel* caption, QAbstractButton* box) : QObject(caption), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // click() does nothing on a disabled box and emits clicked() like a
      // click on the box, so whoever listens to the box hears this too.
      if (box_ != nullptr) box_->click();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QAbstractButton> box_;
};

}  // namespace

void AttachCheckCaption(QLabel* caption, QAbstractButton* box) {
  caption->installEventFilter(new CaptionClick(caption, box));
  caption->setBuddy(box);
}

}  // namespace velmora
