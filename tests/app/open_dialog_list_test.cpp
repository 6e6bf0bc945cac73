// The open-dialog list: dialogs join while shown, leave when hidden or
// destroyed, and CloseAll ends them last-opened first.
#include <QtTest/qtestspontaneevent.h>
#include <QCoreApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/open_dialog_list.h"

namespace velmora {
namespace {

TEST(OpenDialogs, TrackedDialogIsListedWhileShown) {
  auto first = std::make_unique<TrackedDialog>();
  auto second = std::make_unique<TrackedDialog>();
  EXPECT_EQ(OpenDialogList::Count(), 0u) << "not listed before its window is shown";
  first->show();
  second->show();
  EXPECT_EQ(OpenDialogList::Dialogs(), (std::vector<QWidget*>{first.get(), second.get()}));
  second->hide();
  EXPECT_EQ(OpenDialogList::Dialogs(), (std::vector<QWidget*>{first.get()}));
  first.reset();  // destroyed while shown
  EXPECT_EQ(OpenDialogList::Count(), 0u);
}

// The window system hides and shows a window it minimises and restores with
// spontaneous events; the dialog is still open then.
TEST(OpenDialogs, MinimisedDialogStaysListed) {
  TrackedDialog dialog;
  dialog.show();
  QHideEvent minimised;
  QSpontaneKeyEvent::setSpontaneous(&minimised);
  QCoreApplication::instance()->notify(&dialog, &minimised);  // keeps the event spontaneous
  EXPECT_EQ(OpenDialogList::Dialogs(), (std::vector<QWidget*>{&dialog}))
      << "minimised is still open";
  QShowEvent restored;
  QSpontaneKeyEvent::setSpontaneous(&restored);
  QCoreApplication::instance()->notify(&dialog, &restored);
  EXPECT_EQ(OpenDialogList::Count(), 1u);
  dialog.hide();
  EXPECT_EQ(OpenDialogList::Count(), 0u);
}

TEST(OpenDialogs, RegistrationHelperListsForItsLifetime) {
  QDialog plain;
  {
    OpenDialogRegistration registration(&plain);
    EXPECT_EQ(OpenDialogList::Dialogs(), (std::vector<QWidget*>{&plain}));
  }
  EXPECT_EQ(OpenDialogList::Count(), 0u);
  // A dialog destroyed before its registration leaves no dangling entry.
  auto gone = std::make_unique<QDialog>();
  OpenDialogRegistration registration(gone.get());
  gone.reset();
  EXPECT_EQ(OpenDialogList::Count(), 0u);
}

TEST(OpenDialogs, CloseAllEndsNestedModalDialogsLastFirst) {
  TrackedDialog outer;
  TrackedDialog inner(&outer);
  std::vector<QString> closedOrder;
  QObject::connect(&outer, &QDialog::rejected, [&] { closedOrder.push_back("outer"); });
  QObject::connect(&inner, &QDialog::rejected, [&] { closedOrder.push_back("inner"); });

  int innerResult = -1;
  // Open the inner dialog from inside the outer one's loop, then close all
  // from inside the inner one's loop, as the main window does when the
  // camera goes away.
  QTimer::singleShot(0, &outer, [&] {
    QTimer::singleShot(0, &inner, [] {
      ASSERT_EQ(OpenDialogList::Count(), 2u);
      OpenDialogList::CloseAll();
    });
    innerResult = inner.exec();
  });
  const int outerResult = outer.exec();

  EXPECT_EQ(innerResult, QDialog::Rejected);
  EXPECT_EQ(outerResult, QDialog::Rejected);
  EXPECT_EQ(closedOrder, (std::vector<QString>{"inner", "outer"}));
  EXPECT_EQ(OpenDialogList::Count(), 0u);
}

}  // namespace
}  // namespace velmora
