#pragma once

#include <QString>
#include <vector>

#include "calc_model.h"
#include "kit/num_field_rules.h"

// A near addition from the age's amplitude of accommodation (Hofstetter) or a measured one,
// beside the additions usual for the age.
class NearAddModel : public CalcModel {
  Q_OBJECT

 public:
  struct AgeBand {
    int from = 0;
    // None for the last, open band.
    std::optional<int> to;
    double low = 0;
    double high = 0;
  };

  struct Range {
    double low = 0;
    double high = 0;
  };

  struct Result {
    double minimumAmplitude = 0;
    double averageAmplitude = 0;
    double maximumAmplitude = 0;
    // The amplitude the addition is based on: the measured one, else the minimum.
    double amplitudeUsed = 0;
    bool measured = false;
    double addition = 0;
    double suggested = 0;
    Range typical;
  };

  static const std::vector<AgeBand>& ageBands();
  // Whole years from 1 to 110, like the band table.
  static NumFieldRules ageRules();
  // The addition an amplitude leaves to supply at W centimetres, to 0.25 D, never negative.
  static double additionFor(double amplitude, double workingDistanceCm);
  // The usual addition for an age; 0 to 0 below 40.
  static Range typicalFor(double age);
  // The mean amplitude at a band's middle age (an open band taken as five years wide).
  static double bandAverageAmplitude(const AgeBand& band);
  // "+1.25 D", or the "no addition" text for 0.
  static QString additionText(double addition);

  using CalcModel::CalcModel;

  Value age() const { return age_; }
  Value workingDistance() const { return workingDistance_; }
  Value measuredAmplitude() const { return measuredAmplitude_; }
  void setAge(Value value) { assign(age_, value); }
  void setWorkingDistance(Value value) { assign(workingDistance_, value); }
  void setMeasuredAmplitude(Value value) { assign(measuredAmplitude_, value); }

  std::optional<Result> result() const;
  // The table row of the age's band, none without an age or below 40.
  std::optional<std::size_t> highlightedBand() const;
  std::optional<QString> copyText() const;

 private:
  // The band an age falls in, none below 40.
  static std::optional<std::size_t> bandOf(double age);
  // The age as its field shows it: 44.5 is worked out as the 45 the reader sees, so the
  // field, the copied text and the figures agree.
  Value ageShown() const;

  Value age_ = 50.0;
  Value workingDistance_ = 40.0;
  Value measuredAmplitude_;
};
