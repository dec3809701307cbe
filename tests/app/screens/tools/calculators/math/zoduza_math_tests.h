#pragma once

// The optics-formula test classes, run one after the other by main.
int runZoduzaMathReferenceTest(int argc, char** argv);
int runZoduzaMathEdgeTest(int argc, char** argv);
