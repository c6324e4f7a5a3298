/* The algorithm of heat.bas in C with doubles: heat diffusion on a 64 by
   64 grid, the top edge held at 100 and the other edges at 0, every pass
   each inner cell becoming the mean of its four neighbours twice (from u
   into v, then back); the grid's sum divided by 64 printed at the end. */
#include <stdio.h>

#define N 64
#define PASSES 10000

static double u[N][N], v[N][N];

int main(void) {
  for (int j = 0; j < N; j++) u[0][j] = v[0][j] = 100;
  for (int pass = 1; pass <= PASSES; pass++) {
    for (int i = 1; i <= N - 2; i++)
      for (int j = 1; j <= N - 2; j++) v[i][j] = 0.25 * (u[i - 1][j] + u[i + 1][j] + u[i][j - 1] + u[i][j + 1]);
    for (int i = 1; i <= N - 2; i++)
      for (int j = 1; j <= N - 2; j++) u[i][j] = 0.25 * (v[i - 1][j] + v[i + 1][j] + v[i][j - 1] + v[i][j + 1]);
  }
  double sum = 0;
  for (int i = 0; i < N; i++) {
    double row = 0;
    for (int j = 0; j < N; j++) row += u[i][j];
    sum += row / 64;
  }
  printf("checksum %.2f\n", sum);
  return 0;
}
