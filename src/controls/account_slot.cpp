#include "controls/account_slot.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/metrics.h"
#include "controls/picture_label.h"

namespace velmora {
namespace {

using namespace metrics;

// The switch sits a pixel below the middle of the line, as the design has it.
constexpr int kSwitchTop = (kPictureSide - kCheckBoxSide) / 2 + 1;

PictureLabel* MakePicture(QWidget* parent, const QString& name) {
  auto* picture = new PictureLabel(parent);
  picture->setObjectName(name);
  picture->setFixedSize(kPictureSide, kPictureSide);
  return picture;
}

}  // namespace

AccountSlot::AccountSlot(QLabel* account, QWidget* parent)
    : QWidget(parent),
      switch_(new QCheckBox(this)),
      picture_(nullptr),
      mark_(nullptr),
      frame_(nullptr),
      account_(account),
      button_(new QPushButton(this)) {
  switch_->setObjectName(QStringLiteral("postingSwitch"));
  switch_->setFixedSize(kCheckBoxSide, kCheckBoxSide);
  // A signed-out slot has no switch, but keeps its place.
  QSizePolicy keepPlace = switch_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  switch_->setSizePolicy(keepPlace);

  // The picture and the mark share one square; the frame, made last, lies
  // on top of both.
  auto* square = new QWidget(this);
  square->setFixedSize(kPictureSide, kPictureSide);
  auto* stack = new QGridLayout(square);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  picture_ = MakePicture(square, QStringLiteral("picture"));
  mark_ = MakePicture(square, QStringLiteral("mark"));
  frame_ = MakePicture(square, QStringLiteral("frame"));
  for (PictureLabel* layer : {picture_, mark_, frame_}) stack->addWidget(layer, 0, 0);
  picture_->hide();

  account_->setParent(this);
  account_->setFixedWidth(kAccountTextWidth);
  account_->setMinimumHeight(kPictureSide);
  // A long account line takes the label's second line instead of being cut.
  account_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  account_->setWordWrap(true);

  button_->setObjectName(QStringLiteral("button"));
  button_->setMinimumSize(kButtonSize);
  button_->setFixedHeight(kButtonSize.height());
  button_->setAutoDefault(false);

  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(kColumnSpacing);
  auto* switchColumn = new QVBoxLayout;
  switchColumn->setContentsMargins(0, kSwitchTop, 0, 0);
  switchColumn->addWidget(switch_);
  switchColumn->addStretch(1);
  line->addLayout(switchColumn);
  line->addWidget(square, 0, Qt::AlignVCenter);
  line->addWidget(account_, 0, Qt::AlignVCenter);
  line->addWidget(button_, 0, Qt::AlignVCenter);
  line->addStretch(1);

  setTabOrder(switch_, button_);
  connect(switch_, &QCheckBox::clicked, this, &AccountSlot::PostingSwitched);
  connect(button_, &QPushButton::clicked, this, [this] { emit ButtonPressed(status_); });
  switch_->hide();
}

AccountSlot::~AccountSlot() = default;

void AccountSlot::SetArtwork(const QByteArray& markPng, const QByteArray& framePng) {
  markPng_ = markPng;
  mark_->SetImageBytes(markPng_);
  frame_->SetImageBytes(framePng);
}

void AccountSlot::SetTexts(const QString& connect, const QString& remove,
                           const QString& serviceName) {
  connectText_ = connect;
  removeText_ = remove;
  for (QWidget* part : std::initializer_list<QWidget*>{switch_, mark_, picture_, frame_})
    part->setAccessibleName(serviceName);
  ShowButtonText();
}

void AccountSlot::Show(Status status, const QString& accountText, bool postingOn) {
  status_ = status;
  switch_->setVisible(status == Status::SignedIn);
  switch_->setChecked(postingOn);
  account_->setText(accountText);
  ShowButtonText();
}

void AccountSlot::ShowPicture(const QByteArray& png) {
  // A signed-out slot shows the service's mark, never a picture of an
  // account it no longer holds (another camera's, or one removed).
  const bool have = status_ == Status::SignedIn && !png.isEmpty();
  if (have) {
    picture_->SetImageBytes(png);
  } else {
    mark_->SetImageBytes(markPng_);
  }
  picture_->setVisible(have);
  mark_->setVisible(!have);
  frame_->show();
  frame_->raise();
}

void AccountSlot::ShowService(const QString& serviceName) {
  picture_->hide();
  mark_->SetImageBytes(markPng_);
  mark_->show();
  account_->setText(serviceName);
}

void AccountSlot::ShowButtonText() {
  button_->setText(status_ == Status::SignedIn ? removeText_ : connectText_);
}

}  // namespace velmora
