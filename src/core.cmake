# (empty until its part is built)
