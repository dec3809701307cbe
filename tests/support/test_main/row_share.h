#pragma once

// Deals the rows of a long data-driven test out to the CTest tests it is split into
// (zz_add_test's SHARDS), which then run at once: with ZZ_TEST_SHARD="k/n" a data function
// adds every n-th row from the k-th. Without it every row is added.
class RowShare {
 public:
  RowShare();

  // Whether the next row of the data function is this run's; counts the row either way.
  bool takesNext();

 private:
  int share_ = 1;
  int shares_ = 1;
  int row_ = 0;
};
