// PageForm: the layout of a settings page, after the design's metrics: the
// page's title, its description with room below it, then rows of a label
// and the field it names, each row a given spacing below the one before.
// Labels wrap in their column, so a long translation or a large font makes
// its row taller instead of being cut; a notice grows its row the same way.
#pragma once

#include <Qt>

class QGridLayout;
class QLabel;
class QLayout;
class QWidget;

namespace velmora {

class PageForm {
 public:
  // Where a row's label sits beside its field.
  enum class LabelAt {
    Middle,     // centred on a one-line field
    Top,        // at the top of a taller field
    FirstLine,  // level with the first line of a multi-line field
  };

  // Lays out `page`: `title` and `description` span the page's width.
  PageForm(QWidget& page, QLabel* title, QLabel* description);

  // A row `spacing` pixels below the previous one: `label` (may be null) in
  // the label column, `field` at its own width from the field column on.
  void AddRow(int spacing, QLabel* label, QWidget* field, LabelAt at = LabelAt::Middle);
  // The same with the parts of a line laid out by `field`.
  void AddRow(int spacing, QLabel* label, QLayout* field, LabelAt at = LabelAt::Middle);
  // A row without a label whose `widget` spans from the field column to the
  // page's right margin (a notice; a label wraps).
  void AddWide(int spacing, QWidget* widget);
  // The rest of the page stays empty.
  void Finish();

  QGridLayout* Grid() const { return grid_; }

 private:
  int NextRow(int spacing);
  void PlaceLabel(QLabel* label, int row, LabelAt at);
  static Qt::Alignment FieldAlignment(LabelAt at);

  QGridLayout* grid_;
  int row_ = 0;
};

}  // namespace velmora
