#pragma once
// TGroupBoxStyle: group boxes drawn the classic way, whatever the application's style: the
// title stands on the frame's top line, which runs through the middle of the title and is
// broken behind it, so the group's controls have the whole height below the title. Every
// other element is left to the application's style.
#include <QProxyStyle>

class QGroupBox;

class TGroupBoxStyle : public QProxyStyle {
 public:
  static constexpr int TitleIndent = 8;  // from the frame's left edge to the title

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

// Gives a group box the classic frame; one style object serves every group box.
void UseClassicFrame(QGroupBox* box);
