#pragma once

#include <memory>

#include <QObject>
#include <QString>

class SignedInOwner;

// The look-up of earlier orders against a real shop_backend: what it asks, when it
// asks nothing, and what it answers.
class CustomerSearchTest : public QObject {
  Q_OBJECT

 public:
  CustomerSearchTest();
  ~CustomerSearchTest() override;

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void shouldAskOnlyForTheTrimmedQueryOfThreeOrMore_data();
  void shouldAskOnlyForTheTrimmedQueryOfThreeOrMore();
  void shouldAskNothingWithoutAShop();
  void shouldAnswerTheTenNewestOrdersOrThoseFound();
  void shouldAnswerNothingForAnAnswerItCannotRead_data();
  void shouldAnswerNothingForAnAnswerItCannotRead();

 private:
  void addOrder(const char* name, const char* serial);

  std::unique_ptr<SignedInOwner> owner_;
};
