/*
 * Lays out a page as a two-column grid, labels on the left and fields on the right, under a title
 * and description that span both. Each added row takes two grid rows, a spacer and then the
 * content, and row_ holds the next unused one. Rows appear in the order of the calls, so Finish
 * comes last.
 */
#include "ui/page_form.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "controls/metrics.h"

namespace velmora {

PageForm::PageForm(QWidget& page, QLabel* title, QLabel* description)
    : grid_(new QGridLayout(&page)) {
  grid_->setContentsMargins(metrics::kPageMargins);
  grid_->setHorizontalSpacing(metrics::kColumnSpacing);
  grid_->setVerticalSpacing(0);
  grid_->setColumnMinimumWidth(0, metrics::kLabelColumnWidth);
  grid_->setColumnStretch(1, 1);
  for (QLabel* text : {title, description}) text->setWordWrap(true);
  grid_->addWidget(title, 0, 0, 1, 2, Qt::AlignTop);
  grid_->setRowMinimumHeight(0, metrics::kPageTitleHeight);
  grid_->setRowMinimumHeight(1, metrics::kPageTitleSpacing);
  // The description takes its room and grows past it only when it must.
  grid_->addWidget(description, 2, 0, 1, 2, Qt::AlignTop);
  grid_->setRowMinimumHeight(2, metrics::kPageDescriptionRoom);
  row_ = 3;
}

// With row_ at 3, row 3 becomes the spacer, row 4 is returned for the content and row_ moves to 5.
int PageForm::NextRow(int spacing) {
  grid_->setRowMinimumHeight(row_, spacing);
  row_ += 2;
  return row_ - 1;
}

// Given an alignment, Qt keeps a field at its preferred size instead of stretching it over the
// cell.
Qt::Alignment PageForm::FieldAlignment(LabelAt at) {
  return Qt::AlignLeft | (at == LabelAt::Middle ? Qt::AlignVCenter : Qt::AlignTop);
}

void PageForm::PlaceLabel(QLabel* label, int row, LabelAt at) {
  if (label == nullptr) return;
  label->setWordWrap(true);
  label->setFixedWidth(metrics::kLabelColumnWidth);
  if (at == LabelAt::FirstLine) {
    // Level with the text of a one-line field of the same font.
    const int offset = (metrics::kFieldHeight - QFontMetrics(label->font()).height()) / 2;
    // A font taller than the field would give a negative offset, hence the floor of 0.
    label->setContentsMargins(0, std::max(0, offset), 0, 0);
  }
  grid_->addWidget(
      label, row, 0,
      at == LabelAt::Middle ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignTop);
}

void PageForm::AddRow(int spacing, QLabel* label, QWidget* field, LabelAt at) {
  const int row = NextRow(spacing);
  PlaceLabel(label, row, at);
  grid_->addWidget(field, row, 1, FieldAlignment(at));
}

void PageForm::AddRow(int spacing, QLabel* label, QLayout* field, LabelAt at) {
  const int row = NextRow(spacing);
  PlaceLabel(label, row, at);
  field->setAlignment(FieldAlignment(at));
  grid_->addLayout(field, row, 1);
}

void PageForm::AddWide(int spacing, QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setWordWrap(true);
  grid_->addWidget(widget, NextRow(spacing), 1, Qt::AlignTop);
}

// The empty last row takes the spare height, which would otherwise be spread among the rows above.
void PageForm::Finish() { grid_->setRowStretch(NextRow(0), 1); }

}  // namespace velmora
