#pragma once

#include <vector>

#include <QWidget>

#include "screens/tools/instructions/help_topic.h"

class HelpTopicRow;
class QVBoxLayout;

// The built-in user guide: a bar with a back arrow and the title; below it the topics
// in a column on the reading start side and, beside them, the selected topic with its
// numbered steps. It opens on the first topic each time; nothing is fetched or kept.
class HelpCenterScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit HelpCenterScreen(QWidget* parent = nullptr);

  const std::vector<HelpTopic>& topics() const { return topics_; }
  int selectedIndex() const { return selectedIndex_; }
  // Shows the topic at `index`; the topic already shown stays as it is.
  void selectTopic(int index);

  // The page that shows the selected topic: its header and its step cards.
  QWidget* topicPage() const { return topicPage_; }

 signals:
  // The back arrow was pressed: whoever opened the guide closes it.
  void backRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildTopBar();
  QWidget* buildSidebar();
  QWidget* buildSidebarHeader();
  HelpTopicRow* buildSidebarItem(int index);
  QWidget* buildSidebarFooter();
  QWidget* buildTopicPage(const HelpTopic& topic);
  QWidget* buildContentHeader(const HelpTopic& topic);
  QWidget* buildStepCard(int number, const HelpStep& step);

  std::vector<HelpTopic> topics_;
  int selectedIndex_ = 0;
  std::vector<HelpTopicRow*> rows_;
  QVBoxLayout* content_ = nullptr;
  QWidget* topicPage_ = nullptr;
};
