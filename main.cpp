// Placeholder until the terminal host exists.
int main() {
    return 1;
}
